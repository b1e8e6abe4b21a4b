// Sorbelin - the icon and the string table, for the Qt backend.
#include "platform/Resources.h"

#include "resource.h"

#include <QIcon>

// The pictures are compiled into the window layer's static library, where
// nothing else would pull in (and so register) them.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(resources);
}

HICON AfxFindIcon(int nID)
{
    if (nID != IDR_MAINFRAME)
        return nullptr;
    static const QIcon icon = [] {
        RegisterPictures();
        QIcon i;
        for (int size : {16, 32, 48})
            i.addFile(QStringLiteral(":/icons/sorbelin-%1.png").arg(size), QSize(size, size));
        return i;
    }();
    return &icon;
}

CString AfxFindString(int nID)
{
    return nID == IDS_ABOUTBOX ? CString("&Info \xC3\xBC" "ber Velmora...") : CString();
}
