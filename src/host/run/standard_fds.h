#pragma once
// Descriptors 0, 1 and 2 open on something, before anything else opens a file: one that was
// closed (`numora 2>&-`) would otherwise be handed to the next open, a pipe or a file of ours,
// and taken for the standard one.
namespace host {

// Opens /dev/null on each of them that is closed; false if that cannot be done.
bool SettleStandardFds();
// Whether the standard output was closed when SettleStandardFds found it: what is written to it
// goes nowhere.
bool StandardOutputWasClosed();

}  // namespace host
