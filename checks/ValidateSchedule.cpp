// Sorbelin - validation from the main dialog.
#include "ValidateSchedule.h"

#include "Validation.h"
#include "app/VelmoraApp.h"
#include "dialog/VelmoraDlg.h"

bool ValidateSchedule(CVelmoraDlg& dlg)
{
    // The counts are the lists' own; the names are taken from the route
    // list by position.
    const std::vector<ScheduleProblem> problems =
        FindScheduleProblems(dlg.m_listRoute.GetCount(), dlg.m_listTimes.GetCount(), theApp.m_waypoints, true);
    if (problems.empty())
        return true;
    CString name;
    const ScheduleProblem& problem = problems.front();
    if (problem.kind == ProblemKind::InvalidID || problem.kind == ProblemKind::ZeroTravelTime)
        dlg.m_listRoute.GetText(static_cast<int>(problem.waypoint), name);
    dlg.MessageBox(ProblemMessage(problem, name));
    return false;
}
