// Sorbelin - whether a schedule's map and next-schedule paths name files
// that exist.
#include "References.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// Paths in UTF-8, whatever the system's own code page.
fs::path Utf8Path(const std::string& s)
{
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

std::string Utf8Name(const fs::path& p)
{
    const std::u8string name = p.filename().u8string();
    return std::string(reinterpret_cast<const char*>(name.data()), name.size());
}

// The code point at s[i] (valid UTF-8), and its length.
char32_t Decode(const std::string& s, size_t i, size_t& length)
{
    const auto c = static_cast<unsigned char>(s[i]);
    length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + length > s.size())
    {
        length = 1;
        return c;
    }
    char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Lower case for the letters of ASCII, Latin-1 and Latin Extended-A, the
// scripts of the simulation's stop and file names.
char32_t Fold(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F)
    {
        // Pairs: even upper and odd lower, from U+0139 to U+0148 and from
        // U+0179 to U+017E odd upper and even lower.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper)
            return (c & 1) ? c + 1 : c;
        return (c & 1) ? c : c + 1;
    }
    return c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        size_t la, lb;
        if (Fold(Decode(a, i, la)) != Fold(Decode(b, j, lb)))
            return false;
        i += la;
        j += lb;
    }
    return i == a.size() && j == b.size();
}

// The child of folder named name, ignoring case; the exact name first.
bool FindChild(const fs::path& folder, const std::string& name, fs::path& found)
{
    std::error_code ec;
    if (fs::exists(folder / Utf8Path(name), ec))
    {
        found = folder / Utf8Path(name);
        return true;
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameIgnoringCase(Utf8Name(it->path()), name))
        {
            found = it->path();
            return true;
        }
    return false;
}

std::vector<std::string> Parts(const std::string& stored)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : stored)
    {
        if (c == '\\' || c == '/')
        {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        }
        else
            part += c;
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}
} // namespace

bool ReferenceResolves(const std::string& scheduleFolder, const std::string& stored)
{
    std::error_code ec;
    // A path picked outside any "Strings" folder is stored whole.
    if (!stored.empty() && (stored[0] == '/' || stored[0] == '\\'))
        return fs::exists(Utf8Path(stored), ec);
    const std::vector<std::string> parts = Parts(stored);
    if (parts.empty())
        return false;
    fs::path base;
    bool found = false;
    for (fs::path folder = fs::absolute(Utf8Path(scheduleFolder), ec).lexically_normal();; folder = folder.parent_path())
    {
        if (FindChild(folder, parts[0], base))
        {
            found = true;
            break;
        }
        if (folder == folder.parent_path())
            break;
    }
    if (!found)
        return false;
    for (size_t i = 1; i < parts.size(); ++i)
    {
        fs::path next;
        if (parts[i] == ".")
            continue;
        if (parts[i] == "..")
            next = base.parent_path();
        else if (!FindChild(base, parts[i], next))
            return false;
        base = next;
    }
    return fs::exists(base, ec);
}

std::vector<std::string> CheckReferences(const std::string& schedulePath, const CScheduleDocument& doc)
{
    std::vector<std::string> problems;
    const fs::path parent = Utf8Path(schedulePath).parent_path();
    const std::u8string folder8 = parent.empty() ? std::u8string(u8".") : parent.u8string();
    const std::string folder(reinterpret_cast<const char*>(folder8.data()), folder8.size());
    const std::pair<const char*, const CString*> references[] = {{"MapFile", &doc.m_strMapFile},
                                                                 {"NextScheduleFile", &doc.m_strNextScheduleFile}};
    for (const auto& [name, value] : references)
        if (!value->IsEmpty() && !ReferenceResolves(folder, value->str()))
            problems.push_back(std::string(name) + " \"" + value->str() + "\" not found");
    return problems;
}
