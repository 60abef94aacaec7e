"""The lesson window as its description has it, held once for every test of
the real program: the title, captions, headings, the accessible names a
screen reader is told, the tooltip, the error box's message, the outer
rectangle, and where every control stands in the Result phase of 12AF.
Nothing here reads the program."""

TITLE = "Перевод шестнадцатеричных чисел в двоичные."

# The buttons' captions, which are also their accessible names.
STEP1 = "Шаг №1"
STEP2 = "Шаг №2"
RENEW = "Заново"

# The labels' texts, which are also their accessible names.
INPUT_HEADING = "Исходное шеснадцатеричное число:"
TABLE_HEADING = ["Соответствие шестнадцатеричных", "цифр двоичным тетрадам:"]
RESULT_HEADING = "Двоичное число:"
FOOTER = "Урок информатики"

# The accessible names of the fields, and of the digit labels over the
# tetrads, first digit first.
INPUT = "Шестнадцатеричное число"
DIGITS = ["Первая шестнадцатеричная цифра", "Вторая шестнадцатеричная цифра",
          "Третья шестнадцатеричная цифра", "Четвёртая шестнадцатеричная цифра"]
TETRADS = ["Тетрада первой цифры", "Тетрада второй цифры", "Тетрада третьей цифры", "Тетрада четвёртой цифры"]
RESULT = "Двоичное число"

# Step 1's tooltip.
HINT = "Для каждой шестнадцатеричной цифры записываем эквивалентную двоичную тетраду."

# The error box's message for a changed field left incomplete: the field's
# English message, with the full stop the box adds.
REFUSAL = "Invalid input value.  Use escape key to abandon changes."

# The window with the window manager's frame: left, top, width, height.
OUTER_RECTANGLE = (192, 107, 544, 375)
OUTER_SIZE = OUTER_RECTANGLE[2:]

# Controls as a screen reader lists them: (role, accessible name).
INPUT_FIELD = ("text", INPUT)
RESULT_FIELD = ("text", RESULT)
RULE = ("separator", "")
DIGIT_LABELS = [("label", name) for name in DIGITS]
TETRAD_FIELDS = [("text", name) for name in TETRADS]

# control, role, accessible name, text in the Result phase of 12AF (None
# where the role has no text), left, top, width, height in the client area,
# enabled there
RESULT_OF_12AF = [
    ("Label1", "label", INPUT_HEADING, INPUT_HEADING, 8, 24, 331, 24, True),
    ("inDigit", "text", INPUT, "12AF", 136, 48, 50, 29, True),
    ("step1", "push button", STEP1, None, 368, 64, 121, 25, False),
    ("Label6", "separator", "", None, 8, 80, 330, 13, True),
    ("Label4", "label", TABLE_HEADING[0], TABLE_HEADING[0], 8, 104, 321, 24, True),
    ("step2", "push button", STEP2, None, 368, 112, 121, 25, False),
    ("Label3", "label", TABLE_HEADING[1], TABLE_HEADING[1], 8, 123, 241, 24, True),
    ("d3", "label", DIGITS[0], "1", 48, 160, 10, 24, True),
    ("d2", "label", DIGITS[1], "2", 120, 160, 10, 24, True),
    ("d1", "label", DIGITS[2], "A", 192, 160, 13, 24, True),
    ("d0", "label", DIGITS[3], "F", 264, 160, 12, 24, True),
    ("renew", "push button", RENEW, None, 368, 160, 121, 25, True),
    ("tetr3", "text", TETRADS[0], "0001", 32, 184, 51, 29, True),
    ("tetr2", "text", TETRADS[1], "0010", 104, 184, 50, 29, True),
    ("tetr1", "text", TETRADS[2], "1010", 176, 184, 50, 29, True),
    ("tetr0", "text", TETRADS[3], "1111", 248, 184, 51, 29, True),
    ("Label7", "separator", "", None, 8, 211, 330, 13, True),
    ("Label5", "label", RESULT_HEADING, RESULT_HEADING, 8, 224, 152, 24, True),
    ("end", "text", RESULT, "   1001010101111", 85, 256, 182, 29, True),
    ("Label2", "label", FOOTER, FOOTER, 16, 320, 142, 20, True),
]
