// Sorbelin - event tables.
//
// A class that handles notifications declares an event table: a list of
// (notification, control id, handler) entries. The window layer looks a
// notification up in the table of the most derived class first, then in its
// base classes, and calls the one handler it finds. The table reads like the
// list of events the class handles, and needs no Qt.
#pragma once

using UINT = unsigned int;
using BOOL = int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

class CCmdTarget;
using AFX_PMSG = void (CCmdTarget::*)();

// Notification codes dispatched by the window layer.
enum : UINT
{
    WM_COMMAND = 0x0111,   // a menu or accelerator command (ON_COMMAND)
    BN_CLICKED = 0x1000,
    EN_CHANGE = 0x1001,
    CBN_SELCHANGE = 0x1002,
    LBN_SELCHANGE = 0x1003,
};

struct AFX_MSGMAP_ENTRY
{
    UINT nCode;   // notification code, 0 ends the table
    int nID;      // control or command id
    AFX_PMSG pfn; // handler
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }
    static const AFX_MSGMAP* GetThisMessageMap();

    // Looks (nCode, nID) up in the event table chain. Returns the handler or
    // nullptr when no table lists the notification.
    AFX_PMSG FindHandler(UINT nCode, int nID) const;
    // Calls the handler for (nCode, nID); false when there is none.
    bool Dispatch(UINT nCode, int nID);
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    {0, 0, nullptr}};                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

#define ON_COMMAND(id, fn) {WM_COMMAND, (id), static_cast<AFX_PMSG>(fn)},
#define ON_BN_CLICKED(id, fn) {BN_CLICKED, (id), static_cast<AFX_PMSG>(&ThisClass::fn)},
#define ON_EN_CHANGE(id, fn) {EN_CHANGE, (id), static_cast<AFX_PMSG>(&ThisClass::fn)},
#define ON_CBN_SELCHANGE(id, fn) {CBN_SELCHANGE, (id), static_cast<AFX_PMSG>(&ThisClass::fn)},
#define ON_LBN_SELCHANGE(id, fn) {LBN_SELCHANGE, (id), static_cast<AFX_PMSG>(&ThisClass::fn)},
