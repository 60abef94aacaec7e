/* Added to the linker's own script (INSERT): two parts of the program that
   a start never reads get mappings of their own. The kernel maps a
   program's pages in 64 KB stretches around each page it reads, but never
   across the end of a mapping, so a page read at start would otherwise bring
   its neighbours in for the program's life.
   - Cold code: what runs only on a learner's key, click or drop, a screen
     reader's request, a refusal, a message from Qt or an answer to the
     command line, marked Q_DECL_COLD_FUNCTION, and what only such code
     calls. Placed before the linker's own code sections: its .text
     statement would take it otherwise, and the linkage table then shares
     the mapping of the code a start runs.
   - The unwinding tables, read only when an exception is thrown: a new
     mapping starts after the read-only data.
   A gap of one page ends a mapping. */
SECTIONS
{
    . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
    .text.unlikely : { *(.text.unlikely .text.*_unlikely .text.unlikely.*) }
    . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
}
INSERT BEFORE .init;

SECTIONS
{
    . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
}
INSERT AFTER .rodata1;
