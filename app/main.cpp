// Sorbelin - program entry.
#include "app/VelmoraApp.h"
#include "platform/AppMain.h"

int main(int argc, char** argv)
{
    return AfxWinMain(theApp, argc, argv);
}
