// Sorbelin benchmark helper: the least a program can do to read a schedule
// with TinyXML: LoadFile, then a walk over every start time and waypoint
// that looks at their values. The baseline for sorbelin-check on one file.
#include <tinyxml.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    TiXmlDocument xml;
    if (!xml.LoadFile(argv[1]))
        return 2;
    size_t n = 0;
    if (const TiXmlElement* root = xml.FirstChildElement("Root"))
    {
        for (const TiXmlElement* e = root->FirstChildElement("Time"); e; e = e->NextSiblingElement("Time"))
            n += std::strlen(e->Attribute("value") ? e->Attribute("value") : "");
        for (const TiXmlElement* e = root->FirstChildElement("Node"); e; e = e->NextSiblingElement("Node"))
            for (const char* name : {"ID", "TravelTime", "Price"})
                n += std::strlen(e->Attribute(name) ? e->Attribute(name) : "");
    }
    return n == 0 ? 1 : 0;
}
