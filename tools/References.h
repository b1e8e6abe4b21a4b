// Sorbelin - whether a schedule's map and next-schedule paths name files
// that exist.
//
// The paths are stored from a folder named "Strings" on, with backslashes:
// they are relative to the folder that holds "Strings". That folder is
// found by walking up from the schedule's own folder to the first one with
// a child named as the path's first part; every part is matched ignoring
// case, as Windows does.
#pragma once

#include "schedule/ScheduleDocument.h"

#include <string>
#include <vector>

// Whether the stored path names an existing file or folder, seen from a
// schedule in scheduleFolder.
bool ReferenceResolves(const std::string& scheduleFolder, const std::string& stored);

// One problem line for each non-empty MapFile or NextScheduleFile of doc
// that names nothing, as: NextScheduleFile "Strings\Lines\5\x.sch" not found
std::vector<std::string> CheckReferences(const std::string& schedulePath, const CScheduleDocument& doc);
