/*
 * Only the tags are emptied; nothing else is reset here.
 */
#include "CTQVSortingList.h"

void CMainDoc::CTQVSortingList::RemoveAll()
{
    tags_.clear();
}
