/*
 * Clears the console to light grey on black, then prints the thanks in yellow and the number
 * below.
 */
#include "app/farewell.h"

#include "rt/console.h"

void Farewell() {
  rt::TextColor(7);
  rt::TextBackground(0);
  rt::ClrScr();
  rt::TextColor(14);
  rt::WriteLn("Hey, thanks for using Numora Lite, Megabloom Edition v1.0.");
  rt::TextColor(7);
  rt::WriteLn("Give us a call at The Vexil's Quarn BBS - " + kBulletinBoardNumber + " - 14,400 baud");
  rt::WriteLn();
}
