// Sorbelin - the main dialog: construction, control binding, start-up
// state and the event table.
#include "VelmoraDlg.h"

#include "app/VelmoraApp.h"
#include "platform/Resources.h"

CVelmoraDlg::CVelmoraDlg()
    : CDialog(IDD, nullptr)
{
    // The icon is loaded once here; OnInitDialog sets it as both the large and the small icon, and
    // the window frame draws it when the window is minimised.
    m_hIcon = theApp.LoadIcon(IDR_MAINFRAME);
}

CVelmoraDlg::~CVelmoraDlg() = default;

void CVelmoraDlg::DoDataExchange(CDataExchange* pDX)
{
    // The base class runs first, then each member is bound to the control with that ID; every
    // handler in the dialog files reaches its control through these members.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TYPE, m_comboType);
    DDX_Control(pDX, IDC_VEHICLE, m_comboVehicle);
    DDX_Control(pDX, IDC_DAYTIME, m_comboDaytime);
    DDX_Control(pDX, IDC_LINE_NUMBER, m_editLineNumber);
    DDX_Control(pDX, IDC_TOUR_ID, m_editTourID);
    DDX_Control(pDX, IDC_START_NAME, m_editStartName);
    DDX_Control(pDX, IDC_DESTINATION, m_editDestination);
    DDX_Control(pDX, IDC_MAP_FILE, m_editMapFile);
    DDX_Control(pDX, IDC_NEXT_SCHEDULE_FILE, m_editNextScheduleFile);
    DDX_Control(pDX, IDC_WAYPOINT_ID, m_editWaypointID);
    DDX_Control(pDX, IDC_TRAVEL_TIME, m_editTravelTime);
    DDX_Control(pDX, IDC_START_TIME, m_editStartTime);
    DDX_Control(pDX, IDC_ROUTE_LIST, m_listRoute);
    DDX_Control(pDX, IDC_TIME_LIST, m_listTimes);
    DDX_Control(pDX, IDC_TOTAL_TIME, m_editTotalTime);
    DDX_Control(pDX, IDC_PRICE, m_editPrice);
    DDX_Control(pDX, IDC_SAVE, m_buttonSave);
}

// Each control notification goes to its handler. An edit's change notification also fires when the
// program sets its text, which the route and start-time handlers depend on.
BEGIN_MESSAGE_MAP(CVelmoraDlg, CDialog)
ON_CBN_SELCHANGE(IDC_TYPE, OnSelchangeType)
ON_CBN_SELCHANGE(IDC_VEHICLE, OnSelchangeVehicle)
ON_CBN_SELCHANGE(IDC_DAYTIME, OnSelchangeDaytime)
ON_EN_CHANGE(IDC_LINE_NUMBER, OnChangeLineNumber)
ON_EN_CHANGE(IDC_TOUR_ID, OnChangeTourID)
ON_EN_CHANGE(IDC_START_NAME, OnChangeStartName)
ON_EN_CHANGE(IDC_DESTINATION, OnChangeDestination)
ON_BN_CLICKED(IDC_MAP, OnClickedMap)
ON_BN_CLICKED(IDC_NEXT_SCHEDULE, OnClickedNextSchedule)
ON_EN_CHANGE(IDC_WAYPOINT_ID, OnChangeWaypointID)
ON_EN_CHANGE(IDC_TRAVEL_TIME, OnChangeTravelTime)
ON_EN_CHANGE(IDC_START_TIME, OnChangeStartTime)
ON_EN_CHANGE(IDC_PRICE, OnChangePrice)
ON_BN_CLICKED(IDC_ADD_WAYPOINT, OnClickedAddWaypoint)
ON_BN_CLICKED(IDC_REMOVE_WAYPOINT, OnClickedRemoveWaypoint)
ON_BN_CLICKED(IDC_ADD_TIME, OnClickedAddTime)
ON_BN_CLICKED(IDC_REMOVE_TIME, OnClickedRemoveTime)
ON_BN_CLICKED(IDC_NEW, OnClickedNew)
ON_BN_CLICKED(IDC_LOAD, OnClickedLoad)
ON_BN_CLICKED(IDC_SAVE, OnClickedSave)
ON_BN_CLICKED(IDC_QUIT, OnClickedQuit)
ON_BN_CLICKED(IDC_PREVIEW, OnClickedPreview)
ON_BN_CLICKED(IDC_VALIDATE, OnClickedValidate)
ON_LBN_SELCHANGE(IDC_ROUTE_LIST, OnSelchangeRouteList)
ON_LBN_SELCHANGE(IDC_TIME_LIST, OnSelchangeTimeList)
END_MESSAGE_MAP()

BOOL CVelmoraDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // The window menu gains an entry for the About box, which the program
    // does not have: choosing it does nothing.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE))
    {
        // With no such string resource, the window menu is left unchanged.
        const CString strAboutMenu = AfxFindString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty())
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    // The items are added in the order of kTypeTexts, so the selected index maps straight to the
    // stored text.
    m_comboType.AddString("City");
    m_comboType.AddString("Cross Town");
    m_comboType.AddString("Express");
    m_comboType.SetCurSel(0);

    // Only one vehicle is offered, at index 0, which MapSelection maps to "Bus"; the other vehicle
    // texts cannot be selected.
    m_comboVehicle.AddString("Bus");
    m_comboVehicle.SetCurSel(0);

    m_comboDaytime.AddString("Day");
    m_comboDaytime.AddString("Night");
    m_comboDaytime.AddString("Day and Night");
    m_comboDaytime.SetCurSel(0);

    // Typing is limited to 3 characters for the line number and 2 for the tour id.
    m_editLineNumber.SetLimitText(3);
    m_editTourID.SetLimitText(2);

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // Files dropped onto the window reach OnDropFiles, which opens the first one.
    DragAcceptFiles(TRUE);

    // TRUE leaves the focus to the default control.
    return TRUE;
}
