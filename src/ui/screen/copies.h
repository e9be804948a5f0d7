#pragma once
// Copies of cells between the display and memory: an off-screen screen shown on the display,
// the display copied into one, rectangles of MainScreen saved and restored, single cells read.
// Positions are absolute unless said otherwise. Every copy hides the mouse pointer while it
// runs when the pointer is visible, so the driver's inverted cell is never taken or overwritten.
#include <cstdint>

class Screen;

// Shows an off-screen screen on the display (at most the display's rows) and hands its cursor
// and writing area to MainScreen.
void Display(Screen& screen);

// Copies the rectangle (left, top)..(right, bottom) of an off-screen screen to the display, its
// top-left cell to (column, row).
void CopyToDisplay(Screen& screen, int left, int top, int right, int bottom, int column, int row);

// Makes an off-screen screen a copy of the whole display: size, cells, cursor and writing area.
// Too little memory ends the program with the screen error.
void SnapshotDisplay(Screen& screen);

// A block holds the rectangle's cells row after row, two bytes a cell:
// (right - left + 1) x (bottom - top + 1) x 2 bytes. Cells outside the display are skipped.
uint32_t RectBytes(int left, int top, int right, int bottom);
void SaveRect(int left, int top, int right, int bottom, uint8_t* block);
void RestoreRect(int left, int top, int right, int bottom, const uint8_t* block);

// Copy count cells; the two differ only in which side is display memory.
void MoveFromDisplay(const uint8_t* source, uint8_t* destination, uint32_t count);
void MoveToDisplay(const uint8_t* source, uint8_t* destination, uint32_t count);

// A display cell, read from display memory; the position is relative to MainScreen's writing
// area when one is in force. Outside the display: a character and attribute of 0.
void ReadCell(int column, int row, uint8_t& attribute, uint8_t& character);
uint8_t ReadAttribute(int column, int row);
