#pragma once
// One stream of 16-bit key codes that merges the keyboard and the mouse.
#include <cstdint>

// 1..255 characters, 256 + scan code for extended keys, 513..525 mouse clicks, 600 and 601
// made by windows out of clicks on their top line.
constexpr uint16_t KeyTab = 9;
constexpr uint16_t KeyEnter = 13;
constexpr uint16_t KeyEsc = 27;
constexpr uint16_t KeyShiftTab = 271;
constexpr uint16_t KeyF10 = 324;
constexpr uint16_t KeyHome = 327;
constexpr uint16_t KeyUp = 328;
constexpr uint16_t KeyPgUp = 329;
constexpr uint16_t KeyLeft = 331;
constexpr uint16_t KeyRight = 333;
constexpr uint16_t KeyEnd = 335;
constexpr uint16_t KeyDown = 336;
constexpr uint16_t KeyPgDn = 337;
constexpr uint16_t KeyIns = 338;
constexpr uint16_t KeyDel = 339;
constexpr uint16_t KeyCtrlF5 = 354;
constexpr uint16_t MouseLeft = 513;
constexpr uint16_t MouseRight = 514;
constexpr uint16_t MouseMiddle = 515;
constexpr uint16_t MouseLeftRight = 516;
constexpr uint16_t MouseLeftMiddle = 517;
constexpr uint16_t MouseRightMiddle = 518;
constexpr uint16_t MouseAllButtons = 519;
constexpr uint16_t MouseLeftDouble = 523;
constexpr uint16_t MouseRightDouble = 524;
constexpr uint16_t MouseMiddleDouble = 525;
constexpr uint16_t KeyWindowClose = 600;
constexpr uint16_t KeyWindowMoved = 601;

class TKeyInput {
 public:
  // After MouseInput: takes over whether a driver was found and its button count.
  void Init();

  // Waits for a key or a mouse button and answers its code; records the code and the
  // pointer's cell. A key waiting while a mouse event is taken stays for the next call.
  uint16_t GetKey();

  uint16_t LastKey() const { return lastKey_; }
  // The pointer's cell at the latest GetKey; (1, 1) without a mouse.
  uint8_t LastColumn() const { return lastColumn_; }
  uint8_t LastRow() const { return lastRow_; }

  // How long a fresh press may take to be released and still count as a click (ms).
  static constexpr uint32_t DoubleClickWait = 100;

 private:
  uint16_t MouseEvent(bool left, bool right, uint32_t tick);
  uint16_t ClickCode() const;
  static uint16_t ReadKeyboard();

  bool mouseInUse_ = false;
  uint8_t buttons_ = 0;
  uint16_t lastKey_ = 0;
  uint8_t lastColumn_ = 1, lastRow_ = 1;
};

extern TKeyInput KeyInput;
