// Sorbelin - the main dialog: every control of the editor.
#pragma once

#include "platform/Wnd.h"
#include "res/resource.h"

class CVelmoraDlg : public CDialog
{
public:
    CVelmoraDlg();
    ~CVelmoraDlg() override;

    enum { IDD = IDD_MAIN_DIALOG };

    // Empties the route, the start times, both lists and the detail edits.
    void ClearSchedule();
    // Loads the file at path as Load does after its file dialog: for a file
    // named on the command line or dropped onto the window.
    void OpenScheduleFile(const CString& path);

    HICON m_hIcon;
    CComboBox m_comboType;
    CComboBox m_comboVehicle;
    CComboBox m_comboDaytime;
    CEdit m_editLineNumber;
    CEdit m_editTourID;
    CEdit m_editStartName;
    CEdit m_editDestination;
    CEdit m_editMapFile;
    CEdit m_editNextScheduleFile;
    CEdit m_editWaypointID;
    CEdit m_editTravelTime;
    CEdit m_editStartTime;
    CEdit m_editTotalTime;
    CEdit m_editPrice;
    CListBox m_listRoute;
    CListBox m_listTimes;
    CButton m_buttonSave;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDropFiles(const std::vector<CString>& files) override;
#ifdef _WIN32
    // The window frame (Windows only): the window menu and the picture of
    // the minimised window.
    void OnSysCommand(UINT nID, INT_PTR lParam) override;
    void OnPaint() override;
    HICON OnQueryDragIcon() override;
#endif

    // General section
    void OnSelchangeType();
    void OnSelchangeVehicle();
    void OnSelchangeDaytime();
    void OnChangeLineNumber();
    void OnChangeTourID();
    void OnChangeStartName();
    void OnChangeDestination();
    void OnClickedMap();
    void OnClickedNextSchedule();

    // Route list
    void OnClickedAddWaypoint();
    void OnClickedRemoveWaypoint();
    void OnSelchangeRouteList();
    void OnChangeWaypointID();
    void OnChangeTravelTime();
    void OnChangePrice();

    // Start time list
    void OnClickedAddTime();
    void OnClickedRemoveTime();
    void OnSelchangeTimeList();
    void OnChangeStartTime();

    // File and debug commands
    void OnClickedNew();
    void OnClickedLoad();
    void OnClickedSave();
    void OnClickedQuit();
    void OnClickedPreview();
    void OnClickedValidate();

    DECLARE_MESSAGE_MAP()
};
