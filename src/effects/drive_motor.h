#pragma once
// At start-up, a diskette motor still running from loading the program gets about five seconds
// to stop; "Loading..." tells the user why nothing happens yet. Without a running motor it does
// nothing and takes no time.
void WaitForDriveMotor();
