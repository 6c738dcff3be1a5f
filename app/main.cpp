/*
 * Passes the process arguments to plumenerMain and returns its result as the exit status.
 */
#include "app/shell/PlumenerMain.h"

int main(int argc, char** argv)
{
    return plumenerMain(argc, argv);
}
