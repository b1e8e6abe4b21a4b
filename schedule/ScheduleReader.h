// Sorbelin - reading schedule files.
//
// A file is read whole, checked and handed to TinyXML: only regular files
// no larger than this computer can load are read; the text ends at a NUL
// byte; a UTF-8 byte-order mark is dropped; bytes that are not UTF-8 are
// taken as Windows-1252 (the code page of schedules made on Windows) and
// converted; line ends are normalised as TinyXML's own file loading does.
// A text nested deeper, or with more attributes on one element, than any
// schedule could need is refused before TinyXML sees it: TinyXML's time
// grows with the number of elements times their depth, and it parses
// recursively. The parse and the destruction of TinyXML's tree run on a
// thread whose stack holds the deepest tree the text could make.
#pragma once

#include "ScheduleDocument.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Real schedules nest two levels (Root, then its children) and have at most
// nine attributes on an element. Within these bounds TinyXML parses any
// text in time proportional to its size.
constexpr int kMaxScheduleNesting = 16;
constexpr int kMaxScheduleAttributes = 16;

// The largest file the reader takes: loading costs about 16 times the
// file's size (TinyXML's tree about 13 times, the bytes, the prepared text
// and the values), so a file may use a sixteenth of the computer's memory,
// and never more than a text can hold (2 GiB - 1).
uint64_t MaxScheduleFileBytes();

// Ends the bytes of a file at a NUL byte, drops a UTF-8 byte-order mark,
// converts them from Windows-1252 unless they are valid UTF-8, and turns
// CR LF and lone CR into LF. The result is valid UTF-8 without NUL bytes.
void NormaliseScheduleBytes(std::string& bytes);

// Turns the bytes of a file into the UTF-8 text TinyXML parses: ends it at
// a NUL byte, drops a UTF-8 byte-order mark, converts from Windows-1252
// unless the bytes are valid UTF-8, and turns CR LF and lone CR into LF.
// Character references to values that are not Unicode scalar values are
// replaced by U+FFFD. Returns false, with the reason, when the text is
// nested too deeply or has an element with too many attributes.
bool PrepareScheduleText(std::string& bytes, std::string* reason);

// What a schedule file holds for the editor: the nine general texts of the
// first "General" child of the first top-level "Root" (hasGeneral tells
// whether there was one), the values of its "Time" children and the
// waypoints of its "Node" children, each in file order.
struct ScheduleFileContent
{
    bool hasGeneral = false;
    CScheduleDocument texts;
};

// Parses the bytes of a schedule file (PrepareScheduleText, then TinyXML).
// False, with a reason for people, when they do not make a schedule.
bool ParseScheduleText(std::string bytes, ScheduleFileContent& content, std::string* reason = nullptr);

// Reads and parses the file at path. False, with a reason for people, when
// the file cannot be read or parsed; content is then unchanged.
bool ReadScheduleContent(const CString& path, ScheduleFileContent& content, std::string* reason = nullptr);

// Appends every element of from to to, in order; into an empty list the
// elements move whole, storage and all. from is left without them.
template <class T>
void AppendAll(std::vector<T>& to, std::vector<T>& from)
{
    if (to.empty())
        to.swap(from);
    else
        for (T& element : from)
            to.push_back(std::move(element));
    from.clear();
}

// Assigns the nine general texts of to from those of from.
void AssignGeneral(const CScheduleDocument& from, CScheduleDocument& to);

// Reads a schedule file into doc as the editor's Load does: the general
// texts when the file has a "General" element, then every start time and
// every waypoint appended. False, with the reason, when the file cannot be
// read; doc is then unchanged.
bool ReadScheduleFile(const CString& path, CScheduleDocument& doc, std::string* reason = nullptr);
