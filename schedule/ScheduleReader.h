// Sorbelin - reading schedule files.
//
// A file is read whole, checked and handed to TinyXML: only regular files
// are read; bytes that are not UTF-8 are taken as Windows-1252 (the code
// page of schedules made on Windows) and converted; line ends are
// normalised as TinyXML's own file loading does; and a file nested deeper,
// or with more attributes on one element, than any schedule could need is
// refused before TinyXML, whose parse time grows with the square of both,
// sees it.
#pragma once

#include "ScheduleDocument.h"

#include <tinyxml.h>

#include <string>

constexpr int kMaxScheduleNesting = 1000;
constexpr int kMaxScheduleAttributes = 64;

// Turns the bytes of a file into the UTF-8 text TinyXML parses: converts
// from Windows-1252 unless the bytes are valid UTF-8, drops a UTF-8 byte
// order mark, ends the text at a NUL byte and turns CR LF and lone CR into
// LF. Returns false, with the reason, when the text is nested too deeply or
// has an element with too many attributes.
bool PrepareScheduleText(std::string& bytes, std::string* reason);

// Parses the bytes of a schedule file into xml (PrepareScheduleText, then
// TinyXML). False, with a reason, when they do not make a schedule.
bool ParseScheduleText(std::string bytes, TiXmlDocument& xml, std::string* reason = nullptr);

// Loads the file at path into xml. False, with a reason for people, when
// the file cannot be read or parsed.
bool LoadScheduleXml(const CString& path, TiXmlDocument& xml, std::string* reason = nullptr);

// The elements a schedule is read from: the first "General", "Time" and
// "Node" children of the first top-level "Root". Each may be null.
struct ScheduleElements
{
    const TiXmlElement* general = nullptr;
    const TiXmlElement* firstTime = nullptr;
    const TiXmlElement* firstNode = nullptr;
};
ScheduleElements FindScheduleElements(const TiXmlDocument& xml);

// The value of an attribute, or the empty text when there is none.
CString AttributeText(const TiXmlElement& element, const char* name);

// Calls fn(element, n) for first and each following sibling of its name,
// with n counting from 0.
template <class Fn>
void ForEachSibling(const TiXmlElement* first, Fn fn)
{
    if (!first)
        return;
    const char* name = first->Value();
    int n = 0;
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement(name))
        fn(*e, n++);
}

// Assigns the nine general texts of doc from a "General" element.
void AssignGeneral(const TiXmlElement& general, CScheduleDocument& doc);

// A waypoint from a "Node" element.
Waypoint NodeWaypoint(const TiXmlElement& node);

// Reads a schedule file into doc as the editor's Load does: the general
// texts when the file has a "General" element, then every start time and
// every waypoint appended. False, with the reason, when the file cannot be
// read; doc is then unchanged.
bool ReadScheduleFile(const CString& path, CScheduleDocument& doc, std::string* reason = nullptr);
