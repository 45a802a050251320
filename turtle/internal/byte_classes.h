#pragma once
// What normalization makes of each byte of a command file. The normalizer's
// translation table and the check's way back from a byte of the work text
// to its place in the command file are both built from this one
// definition, so they cannot drift apart.

namespace zelva::turtle {

enum class ByteClass : unsigned char {
    kept,  // copied as it is
    dropped,  // layout: blank, tab, line feed; and carriage return, which the text rules remove first
    blank,  // "(" and ",": a blank
    line_end,  // ")": the end of a command, written as CR LF
};

constexpr ByteClass byte_class(unsigned char byte)
{
    switch (byte) {
    case ' ':
    case '\t':
    case '\n':
    case '\r': return ByteClass::dropped;
    case '(':
    case ',': return ByteClass::blank;
    case ')': return ByteClass::line_end;
    default: return ByteClass::kept;
    }
}

// Every byte that is not dropped becomes exactly one byte of the work text a
// run reads: a line end's CR LF loses its CR to the text rules again. So
// that text's k-th byte comes from the command file's k-th byte for which
// this holds (before its first Ctrl-Z).
constexpr bool reaches_work_text(unsigned char byte)
{
    return byte_class(byte) != ByteClass::dropped;
}

}  // namespace zelva::turtle
