/*
 * Notes MainScreen's row setting on entry and restores that value, so scopes can nest.
 */
#include "ui/screen/row_bound_writes.h"

#include "ui/screen/screen.h"

RowBoundWrites::RowBoundWrites() : before_(MainScreen.Writer().RunsKeptToTheirRow()) {
  MainScreen.Writer().KeepRunsToTheirRow(true);
}

RowBoundWrites::~RowBoundWrites() { MainScreen.Writer().KeepRunsToTheirRow(before_); }
