/*
 * A function-local static table, built on first use and shared by every caller.
 */
#include "TagViewTable.h"

TagViewTable& GetTagViewTable()
{
    static TagViewTable table;
    return table;
}
