// Sorbelin - reading schedule files.
#include "ScheduleReader.h"

#include "MarkupShape.h"
#include "platform/FileRead.h"
#include "platform/Memory.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#endif

namespace
{
// Length of the valid UTF-8 sequence at p (at most end), or 0.
int Utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int len;
    unsigned min;
    unsigned cp;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2, min = 0x80, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3, min = 0x800, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4, min = 0x10000, cp = c & 0x07;
    else
        return 0;
    if (end - p < len)
        return 0;
    for (int i = 1; i < len; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool IsValidUtf8Text(const std::string& s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end)
    {
        // Eight ASCII bytes at a time.
        while (end - p >= 8)
        {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080u)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const int n = Utf8SequenceLength(p, end);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F; the five bytes
// the code page leaves unassigned map to the control characters of the
// same value, as Windows converts them.
const unsigned short kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string Cp1252ToUtf8(const std::string& in)
{
    std::string out;
    out.reserve(in.size() + in.size() / 8);
    for (const char ch : in)
    {
        const auto c = static_cast<unsigned char>(ch);
        unsigned cp = c;
        if (c >= 0x80 && c <= 0x9F)
            cp = kCp1252High[c - 0x80];
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800)
        {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Turns CR LF and lone CR into LF, in place, moving the runs between
// carriage returns.
void NormaliseLineEnds(std::string& s)
{
    char* const data = s.data();
    const char* const end = data + s.size();
    char* out = static_cast<char*>(std::memchr(data, '\r', s.size()));
    if (!out)
        return;
    const char* in = out;
#if defined(__SSE2__)
    // Sixteen bytes without a CR are copied as one block. A block with a
    // CR gives up to the CR (only those bytes: the text moves down over
    // itself, and a whole block stored now would overwrite bytes not yet
    // read), and the CR becomes LF and swallows an LF after it.
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - in >= 16)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        if (!found)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
            in += 16;
            out += 16;
            continue;
        }
        const int before = __builtin_ctz(found);
        std::memmove(out, in, static_cast<size_t>(before));
        in += before + 1;
        out += before;
        *out++ = '\n';
        if (in < end && *in == '\n')
            ++in;
    }
#endif
    for (; in < end; ++in)
    {
        if (*in != '\r')
        {
            *out++ = *in;
            continue;
        }
        *out++ = '\n';
        if (in + 1 < end && in[1] == '\n')
            ++in;
    }
    s.resize(static_cast<size_t>(out - data));
}

// Replaces the given byte ranges of text by U+FFFD.
void ReplaceRanges(std::string& text, const std::vector<std::pair<size_t, size_t>>& ranges)
{
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (const auto& [first, last] : ranges)
    {
        out.append(text, from, first - from);
        out += "\xEF\xBF\xBD";
        from = last;
    }
    out.append(text, from, std::string::npos);
    text.swap(out);
}

// Stack for TinyXML's recursion: measured at 200 to 400 bytes a level (the
// library's own frames, with or without sanitizers in this program); the
// figure below leaves room to spare, and the base room for what runs
// beneath the parse.
constexpr size_t kStackBytesPerLevel = 1024;
constexpr size_t kStackBaseBytes = size_t{1} << 20;
constexpr size_t kMaxStackBytes = size_t{1} << 30;
// Texts with no more places where an element can begin than this are
// parsed on the calling thread, whose own stack is several megabytes.
constexpr size_t kInlineLevels = 256;

// What runs on the large stack, and what it threw.
struct StackJob
{
    const std::function<void()>* fn;
    std::exception_ptr error;
    void Run()
    {
        try
        {
            (*fn)();
        }
        catch (...)
        {
            error = std::current_exception();
        }
    }
};

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// On the calling thread, on a stack of its own: the parse allocates from
// the same heap as the rest of the program, and no thread is started.
thread_local StackJob* t_stackJob = nullptr;

void RunStackJob()
{
    t_stackJob->Run();
}

void RunOnStack(size_t bytes, StackJob& job)
{
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t size = (bytes + page - 1) / page * page + page; // and a guard page below
    void* stack = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                         -1, 0);
    if (stack == MAP_FAILED)
        throw std::runtime_error("there is no room for the stack to read the file");
    ::mprotect(stack, page, PROT_NONE);
    ucontext_t caller;
    ucontext_t callee;
    ::getcontext(&callee);
    callee.uc_stack.ss_sp = stack;
    callee.uc_stack.ss_size = size;
    callee.uc_link = &caller;
    ::makecontext(&callee, RunStackJob, 0);
    StackJob* const outer = t_stackJob;
    t_stackJob = &job;
    ::swapcontext(&caller, &callee);
    t_stackJob = outer;
    ::munmap(stack, size);
}
#else
// On a thread of its own (on Windows, and under AddressSanitizer, which
// follows threads' stacks but not switched ones).
void RunOnStack(size_t bytes, StackJob& job)
{
#ifdef _WIN32
    HANDLE thread = ::CreateThread(
        nullptr, bytes,
        [](LPVOID arg) -> DWORD {
            static_cast<StackJob*>(arg)->Run();
            return 0;
        },
        &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread)
        throw std::runtime_error("no thread could be started to read the file");
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
#else
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t thread;
    const int rc = pthread_create(
        &thread, &attr,
        [](void* arg) -> void* {
            static_cast<StackJob*>(arg)->Run();
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attr);
    if (rc != 0)
        throw std::runtime_error("no thread could be started to read the file");
    pthread_join(thread, nullptr);
#endif
}
#endif

// Runs fn on a stack of the given size (on the calling thread's own stack
// when the size is 0) and waits for it. Whatever fn throws is thrown again
// here.
void RunWithStack(size_t bytes, const std::function<void()>& fn)
{
    if (bytes == 0)
    {
        fn();
        return;
    }
    StackJob job{&fn, nullptr};
    RunOnStack(bytes, job);
    if (job.error)
        std::rethrow_exception(job.error);
}

// The stack that TinyXML needs for a text with that many places where an
// element can begin (CountElementStarts): enough for one level for each,
// so that no text can overflow it, whatever the bound check concluded. Texts with more such places than the
// largest stack holds rely on the bound check alone.
size_t StackBytesFor(size_t levels)
{
    if (levels <= kInlineLevels)
        return 0;
    const size_t maxLevels = (kMaxStackBytes - kStackBaseBytes) / kStackBytesPerLevel;
    return kStackBaseBytes + std::min(levels, maxLevels) * kStackBytesPerLevel;
}

CString AttributeText(const TiXmlElement& element, const char* name)
{
    return CString(element.Attribute(name));
}

// Takes what the editor reads from a parsed schedule, as Load does: the
// first "General", and every "Time" and "Node", children of the first
// top-level "Root".
void TakeContent(const TiXmlDocument& xml, size_t elementStarts, size_t textBytes, ScheduleFileContent& content)
{
    const TiXmlElement* root = xml.FirstChildElement("Root");
    if (!root)
        return;
    CScheduleDocument& doc = content.texts;
    if (const TiXmlElement* g = root->FirstChildElement("General"))
    {
        content.hasGeneral = true;
        doc.m_strRoute = AttributeText(*g, "Route");
        doc.m_strVehicle = AttributeText(*g, "Vehicle");
        doc.m_strDaytime = AttributeText(*g, "Daytime");
        doc.m_strLineNumber = AttributeText(*g, "LineNumber");
        doc.m_strTourID = AttributeText(*g, "TourID");
        doc.m_strStartName = AttributeText(*g, "StartName");
        doc.m_strDestinationName = AttributeText(*g, "DestinationName");
        doc.m_strMapFile = AttributeText(*g, "MapFile");
        doc.m_strNextScheduleFile = AttributeText(*g, "NextScheduleFile");
    }
    // Room for the waypoints is made once, in large pages where there are
    // many. Every element begins at one of the text's element starts, so
    // their number is enough room, and is taken at once where that room is
    // at most four times the text's size (waypoints stand on lines longer
    // than that); otherwise a first walk counts them. Start times are few.
    size_t nodes = 0;
    if (elementStarts * sizeof(Waypoint) <= 4 * textBytes)
        nodes = elementStarts;
    else
        for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
            nodes += e->ValueStr() == "Node";
    doc.m_waypoints.reserve(nodes);
    AdviseLargePages(doc.m_waypoints.data(), nodes * sizeof(Waypoint));
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        const std::string& name = e->ValueStr();
        if (name == "Time")
            doc.m_startTimes.push_back(AttributeText(*e, "value"));
        else if (name == "Node")
        {
            // One look at each attribute: TinyXML refuses an element that
            // repeats a name, so each is the element's only one.
            Waypoint& wp = doc.m_waypoints.emplace_back();
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
            {
                const std::string& attribute = a->NameTStr();
                if (attribute == "ID")
                    wp.m_strID = CString(a->ValueStr());
                else if (attribute == "TravelTime")
                    wp.m_strTravelTime = CString(a->ValueStr());
                else if (attribute == "Price")
                    wp.m_strPrice = CString(a->ValueStr());
            }
        }
    }
}

void SetReason(std::string* reason, std::string text)
{
    if (reason)
        *reason = std::move(text);
}
} // namespace

uint64_t MaxScheduleFileBytes()
{
    uint64_t memory = 0;
#ifdef _WIN32
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (::GlobalMemoryStatusEx(&status))
        memory = status.ullTotalPhys;
#else
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        memory = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
#endif
    if (memory == 0)
        memory = uint64_t{1} << 30;
    return std::min<uint64_t>(memory / 16, std::numeric_limits<int>::max());
}

void NormaliseScheduleBytes(std::string& bytes)
{
    const size_t nul = bytes.find('\0');
    if (nul != std::string::npos)
        bytes.resize(nul);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    if (!IsValidUtf8Text(bytes))
        bytes = Cp1252ToUtf8(bytes);
    NormaliseLineEnds(bytes);
}

bool PrepareScheduleText(std::string& bytes, std::string* reason)
{
    NormaliseScheduleBytes(bytes);
    MarkupShape shape = MeasureMarkup(bytes);
    if (!shape.wellFormedUtf8)
    {
        SetReason(reason, "the text is not valid UTF-8");
        return false;
    }
    if (shape.depth > kMaxScheduleNesting)
    {
        SetReason(reason, "elements are nested more than " + std::to_string(kMaxScheduleNesting) + " levels deep");
        return false;
    }
    if (shape.attributes > kMaxScheduleAttributes)
    {
        SetReason(reason, "an element has more than " + std::to_string(kMaxScheduleAttributes) + " attributes");
        return false;
    }
    if (!shape.badReferences.empty())
        ReplaceRanges(bytes, shape.badReferences);
    return true;
}

bool ParseScheduleText(std::string bytes, ScheduleFileContent& content, std::string* reason)
{
    if (!PrepareScheduleText(bytes, reason))
        return false;
    ScheduleFileContent taken;
    std::string error;
    try
    {
        const size_t starts = CountElementStarts(bytes);
        RunWithStack(StackBytesFor(starts), [&] {
            TiXmlDocument xml;
            // The text is UTF-8 now, whatever the file's declaration says.
            xml.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
            if (xml.Error())
                error = std::string(xml.ErrorDesc()) +
                        (xml.ErrorRow() > 0 ? " (line " + std::to_string(xml.ErrorRow()) + ")" : std::string());
            else
                TakeContent(xml, starts, bytes.size(), taken);
        });
    }
    catch (const std::bad_alloc&)
    {
        error = "there is not enough memory to load it";
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
    if (!error.empty())
    {
        SetReason(reason, error);
        return false;
    }
    content = std::move(taken);
    return true;
}

bool ReadScheduleContent(const CString& path, ScheduleFileContent& content, std::string* reason)
{
    FileFacts facts;
    if (!LookAtFile(path, facts, reason))
        return false;
    if (!facts.regular)
    {
        SetReason(reason, facts.folder ? "it is a folder" : "it is not a regular file");
        return false;
    }
    const uint64_t limit = MaxScheduleFileBytes();
    if (facts.size > limit)
    {
        SetReason(reason, "it is larger than " + std::to_string(limit >> 20) + " MiB, the most this computer can load");
        return false;
    }
    ReadOnlyFile file(path);
    if (!file.IsOpen())
    {
        SetReason(reason, std::strerror(errno));
        return false;
    }
    std::string bytes;
    size_t length = 0;
    bool readFailed = false;
    try
    {
        // One byte more than the file had when it was looked at, so that a
        // file that grew since is noticed rather than cut.
        const size_t room = static_cast<size_t>(facts.size) + 1;
        bytes.reserve(room);
        AdviseLargePages(bytes.data(), room);
#if defined(__cpp_lib_string_resize_and_overwrite)
        // The room is read into, not cleared first.
        bytes.resize_and_overwrite(room, [](char*, size_t all) { return all; });
#else
        bytes.resize(room);
#endif
        while (length < room)
        {
            const long long got = file.Read(bytes.data() + length, room - length);
            if (got < 0)
                readFailed = true;
            if (got <= 0)
                break;
            length += static_cast<size_t>(got);
        }
    }
    catch (const std::bad_alloc&)
    {
        SetReason(reason, "there is not enough memory to load it");
        return false;
    }
    if (readFailed || length > facts.size)
    {
        SetReason(reason, readFailed ? "it could not be read" : "it changed while it was read");
        return false;
    }
    bytes.resize(length);
    return ParseScheduleText(std::move(bytes), content, reason);
}

void AssignGeneral(const CScheduleDocument& from, CScheduleDocument& to)
{
    to.m_strRoute = from.m_strRoute;
    to.m_strVehicle = from.m_strVehicle;
    to.m_strDaytime = from.m_strDaytime;
    to.m_strLineNumber = from.m_strLineNumber;
    to.m_strTourID = from.m_strTourID;
    to.m_strStartName = from.m_strStartName;
    to.m_strDestinationName = from.m_strDestinationName;
    to.m_strMapFile = from.m_strMapFile;
    to.m_strNextScheduleFile = from.m_strNextScheduleFile;
}

bool ReadScheduleFile(const CString& path, CScheduleDocument& doc, std::string* reason)
{
    ScheduleFileContent content;
    if (!ReadScheduleContent(path, content, reason))
        return false;
    if (content.hasGeneral)
        AssignGeneral(content.texts, doc);
    AppendAll(doc.m_startTimes, content.texts.m_startTimes);
    AppendAll(doc.m_waypoints, content.texts.m_waypoints);
    return true;
}
