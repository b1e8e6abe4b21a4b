// Sorbelin fuzz target: the schedule reader on any bytes.
#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TiXmlDocument xml;
    if (!ParseScheduleText(std::string(reinterpret_cast<const char*>(data), size), xml))
        return 0;
    CScheduleDocument doc;
    const ScheduleElements found = FindScheduleElements(xml);
    if (found.general)
        doc.m_strRoute = AttributeText(*found.general, "Route");
    ForEachSibling(found.firstTime, [&](const TiXmlElement& e, int) {
        doc.m_startTimes.push_back(AttributeText(e, "value"));
    });
    ForEachSibling(found.firstNode, [&](const TiXmlElement& e, int) { doc.m_waypoints.push_back(NodeWaypoint(e)); });
    // What was read can always be written again.
    (void)BuildScheduleText(doc);
    return 0;
}
