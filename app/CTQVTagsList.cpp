/*
 * The owned tags are destroyed with the vector, and each connection size returns to zero.
 */
#include "CTQVTagsList.h"

void CMainDoc::CTQVTagsList::RemoveAll()
{
    tags_.clear();
    sizes_.fill(0);
}
