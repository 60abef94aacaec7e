#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int refusedStatus = 2;

void describeOptions(QCommandLineParser &parser)
{
    // A word after one dash is one option, as Qt's own are (-platform, -version).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Урок информатики: шестнадцатеричное число становится двоичным, тетрада за тетрадой."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// The program takes options of its own and nothing else.
bool understood(const QStringList &arguments)
{
    QCommandLineParser parser;
    describeOptions(parser);
    return parser.parse(arguments) && parser.positionalArguments().isEmpty();
}

// Prints the help or the version and ends the program.
[[noreturn]] Q_DECL_COLD_FUNCTION void answer(QCoreApplication &application)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TETRADS_VERSION));
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(application);
    // Only --help or --version was given, and process() ends the program on either.
    Q_UNREACHABLE();
}

Q_DECL_COLD_FUNCTION QString firstRefused(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (!understood({arguments.first(), argument}))
            return argument;
    }
    return arguments.mid(1).join(QLatin1Char(' '));
}

} // namespace

void answerBeforeStart(int &argc, char **argv)
{
    if (argc < 2)
        return;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!understood(arguments))
        return;
    QCoreApplication application(argc, argv);
    answer(application);
}

std::optional<int> answerAfterStart(QCoreApplication &application)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return std::nullopt;
    if (understood(arguments))
        answer(application);
    std::fprintf(stderr, "%s\n",
                 qPrintable(QStringLiteral("tetrads: аргумент «%1» не принимается, см. tetrads --help")
                                .arg(firstRefused(arguments))));
    return refusedStatus;
}
