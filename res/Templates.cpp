// Sorbelin - the main dialog's template, shared by every backend.
#include "platform/Resources.h"

#include "resource.h"

namespace
{
// These are shared style words for the rows below. Each row holds kind, id, text, x, y, width,
// height, style and the accessible name. Numeric edits add ES_NUMBER and ES_CENTER per row, and
// EDIT gives bordered, tab-stop edits that scroll sideways.
constexpr unsigned EDIT = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Every label starts a new keyboard group (WS_GROUP), so each label ends the arrow-key group of
// the controls before it.
constexpr unsigned LABEL = WS_GROUP | SS_LEFT;
// LBS_NOTIFY is what makes the lists report selection changes. LBS_NOINTEGRALHEIGHT keeps the
// height given instead of shrinking the list to whole rows.
constexpr unsigned LIST = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// These are drop-down combos with an editable field. The Type combo adds CBS_SORT, so its items
// are indexed in sorted order.
constexpr unsigned COMBO = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN;

// In template order, which is also the tab order.
const DialogItem kMainDialogItems[] = {
    {CK_EDIT, IDC_WAYPOINT_ID, "", 96, 149, 42, 15, EDIT | ES_CENTER | ES_NUMBER, "Waypoint-ID:"},
    {CK_LABEL, IDC_STATIC, "Waypoint-ID:", 95, 125, 44, 8, LABEL, nullptr},
    {CK_LABEL, IDC_STATIC, "Time:", 248, 125, 18, 8, LABEL, nullptr},
    {CK_LABEL, IDC_STATIC, "Travel-Time:", 97, 173, 41, 8, LABEL, nullptr},
    {CK_BUTTON, IDC_REMOVE_WAYPOINT, "Remove", 74, 295, 43, 14, WS_TABSTOP, nullptr},
    {CK_BUTTON, IDC_ADD_WAYPOINT, "Add", 17, 295, 44, 14, WS_TABSTOP, nullptr},
    {CK_BUTTON, IDC_REMOVE_TIME, "Remove", 223, 295, 50, 14, WS_TABSTOP, nullptr},
    {CK_BUTTON, IDC_ADD_TIME, "Add", 164, 295, 50, 14, WS_TABSTOP, nullptr},
    {CK_BUTTON, IDC_LOAD, "Load", 67, 369, 50, 14, WS_TABSTOP | BS_VCENTER, nullptr},
    {CK_BUTTON, IDC_SAVE, "Save", 121, 369, 50, 14, WS_TABSTOP, nullptr},
    {CK_BUTTON, IDC_QUIT, "Quit", 232, 369, 50, 14, 0, nullptr},
    {CK_EDIT, IDC_START_TIME, "", 236, 149, 42, 15, EDIT | ES_CENTER, "Time:"},
    {CK_EDIT, IDC_TRAVEL_TIME, "", 96, 195, 42, 15, EDIT | ES_CENTER | ES_NUMBER, "Travel-Time:"},
    {CK_BUTTON, IDC_NEW, "New", 18, 369, 43, 14, WS_TABSTOP, nullptr},
    {CK_BUTTON, IDC_PREVIEW, "Preview File", 225, 332, 57, 14, WS_TABSTOP, nullptr},
    {CK_LISTBOX, IDC_ROUTE_LIST, "", 15, 126, 75, 160, LIST, "Route"},
    {CK_LISTBOX, IDC_TIME_LIST, "", 173, 126, 56, 160, LIST, "Start Times"},
    {CK_LABEL, IDC_STATIC, "Total Time:", 99, 242, 36, 8, LABEL, nullptr},
    {CK_LABEL, IDC_STATIC, "( hh.mm )", 241, 138, 32, 8, LABEL, nullptr},
    {CK_EDIT, IDC_TOTAL_TIME, "", 96, 267, 42, 15, WS_DISABLED | EDIT | ES_CENTER | ES_NUMBER, "Total Time:"},
    {CK_LABEL, IDC_STATIC, "( minutes )", 100, 185, 35, 8, LABEL, nullptr},
    {CK_LABEL, IDC_STATIC, "( minutes )", 100, 255, 35, 8, LABEL, nullptr},
    {CK_LABEL, IDC_STATIC, "( number )", 100, 138, 34, 8, LABEL, nullptr},
    {CK_DEFBUTTON, IDC_VALIDATE, "Validate", 161, 332, 55, 14, WS_TABSTOP, nullptr},
    {CK_GROUPBOX, IDC_STATIC, "Start Times", 153, 113, 138, 203, 0, nullptr},
    {CK_GROUPBOX, IDC_STATIC, "Debug", 153, 320, 138, 35, 0, nullptr},
    {CK_GROUPBOX, IDC_STATIC, "File", 7, 357, 284, 35, 0, nullptr},
    {CK_COMBOBOX, IDC_TYPE, "", 43, 17, 92, 46, COMBO | CBS_SORT, "Type"},
    {CK_EDIT, IDC_PRICE, "", 95, 224, 42, 15, EDIT | ES_CENTER, "Price"},
    {CK_LABEL, IDC_STATIC, "Price", 107, 215, 16, 8, WS_GROUP | SS_CENTER, nullptr},
    {CK_LABEL, IDC_STATIC, "Start", 157, 36, 26, 9, LABEL, nullptr},
    {CK_LABEL, IDC_STATIC, "Line-Number", 12, 37, 44, 9, LABEL, nullptr},
    {CK_EDIT, IDC_LINE_NUMBER, "", 55, 35, 32, 12, EDIT | ES_CENTER | ES_NUMBER, "Line-Number"},
    {CK_EDIT, IDC_START_NAME, "", 188, 34, 91, 12, EDIT, "Start"},
    {CK_LABEL, IDC_STATIC, "Tour ID", 12, 51, 26, 9, LABEL, nullptr},
    {CK_EDIT, IDC_TOUR_ID, "", 55, 50, 32, 12, EDIT | ES_CENTER | ES_NUMBER, "Tour ID"},
    {CK_COMBOBOX, IDC_VEHICLE, "", 188, 17, 92, 67, COMBO, "Vehicle"},
    {CK_LABEL, IDC_STATIC, "Vehicle", 157, 19, 26, 9, LABEL, nullptr},
    {CK_GROUPBOX, IDC_STATIC, "General", 7, 7, 284, 97, 0, nullptr},
    {CK_LABEL, IDC_STATIC, "Type", 12, 19, 26, 9, LABEL, nullptr},
    {CK_LABEL, IDC_STATIC, "Dest.", 157, 52, 26, 9, LABEL, nullptr},
    {CK_EDIT, IDC_DESTINATION, "", 188, 50, 91, 12, EDIT, "Dest."},
    {CK_GROUPBOX, IDC_STATIC, "Route", 11, 113, 139, 202, 0, nullptr},
    {CK_BUTTON, IDC_MAP, "Map", 11, 70, 30, 12, WS_TABSTOP, nullptr},
    {CK_EDIT, IDC_MAP_FILE, "", 46, 70, 104, 13, EDIT | ES_READONLY | ES_NUMBER, "Map File"},
    {CK_COMBOBOX, IDC_DAYTIME, "", 187, 72, 92, 67, COMBO, "Time"},
    {CK_LABEL, IDC_STATIC, "Time", 157, 74, 26, 9, LABEL, nullptr},
    {CK_BUTTON, IDC_NEXT_SCHEDULE, "Next Schedule", 11, 88, 57, 12, WS_TABSTOP, nullptr},
    {CK_EDIT, IDC_NEXT_SCHEDULE_FILE, "", 75, 88, 74, 13, EDIT | ES_READONLY | ES_NUMBER, "Next Schedule File"},
};

// The dialog is 298 by 399 dialog units in 8-point MS Shell Dlg. The count comes from the array's
// size, 49 rows here, so adding or removing a row needs no other change. Edits come before their
// labels in the rows, which is why they carry accessible names.
const DialogTemplate kMainDialog = {
    IDD_MAIN_DIALOG, "Sorbelin v1.1", 298, 399, "MS Shell Dlg", 8, kMainDialogItems,
    static_cast<int>(sizeof kMainDialogItems / sizeof kMainDialogItems[0]),
};
} // namespace

const DialogTemplate* AfxFindTemplate(int nIDTemplate)
{
    // Only the main dialog's id resolves. Any other id gives null, which makes window creation
    // fail and DoModal return -1.
    return nIDTemplate == IDD_MAIN_DIALOG ? &kMainDialog : nullptr;
}
