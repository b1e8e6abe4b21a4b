// Sorbelin fuzz target: the schedule reader on any bytes.
#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScheduleFileContent content;
    if (!ParseScheduleText(std::string(reinterpret_cast<const char*>(data), size), content))
        return 0;
    // What was read can always be written again, and reads back the same.
    const CString text = BuildScheduleText(content.texts);
    ScheduleFileContent back;
    if (!ParseScheduleText(text.str(), back) || BuildScheduleText(back.texts) != text)
        std::abort();
    return 0;
}
