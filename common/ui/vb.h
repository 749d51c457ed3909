#pragma once
// VB constants used by forms and controls: key codes, shift and button masks, colours,
// display modes, unload modes, alignments and relationships. Measures are in twips.
#include <cstdint>

namespace kes::ui {

// 15 twips a pixel (96 dpi).
constexpr int TwipsPorPixel = 15;
constexpr int ATwips(int px) { return px * TwipsPorPixel; }
constexpr int APixeles(double twips) {
  return static_cast<int>(twips >= 0 ? twips / TwipsPorPixel + 0.5 : twips / TwipsPorPixel - 0.5);
}

// Show
constexpr int vbModeless = 0, vbModal = 1;

// QueryUnload's UnloadMode
constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3;

// Shift state and mouse buttons
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;

// CheckBox values
constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

// Key codes (KeyDown / KeyUp)
constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
              vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33,
              vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
              vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46;
constexpr int vbKey0 = 48, vbKeyA = 65;
constexpr int vbKeyNumpad0 = 96, vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109, vbKeyDecimal = 110,
              vbKeyDivide = 111;
constexpr int vbKeyF1 = 112, vbKeyF2 = 113, vbKeyF3 = 114, vbKeyF4 = 115, vbKeyF5 = 116, vbKeyF6 = 117,
              vbKeyF7 = 118, vbKeyF8 = 119, vbKeyF9 = 120, vbKeyF10 = 121, vbKeyF11 = 122, vbKeyF12 = 123;

// Colours: &H00BBGGRR, and the system colours the controls default to.
constexpr long RGB(int r, int g, int b) { return (static_cast<long>(b & 255) << 16) | ((g & 255) << 8) | (r & 255); }
constexpr long vbBlack = 0x000000, vbRed = 0x0000FF, vbGreen = 0x00FF00, vbYellow = 0x00FFFF, vbBlue = 0xFF0000,
               vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00, vbWhite = 0xFFFFFF;
constexpr long vbWindowBackground = 0x80000005L, vbWindowText = 0x80000008L, vbButtonFace = 0x8000000FL,
               vbButtonText = 0x80000012L, vbGrayText = 0x80000011L, vbHighlight = 0x8000000DL;

// Alignment of labels and text boxes
constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;

// Form BorderStyle
constexpr int vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4,
              vbSizableToolWindow = 5;
// Form StartUpPosition
constexpr int vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2, vbStartUpWindowsDefault = 3;

// Screen.MousePointer
constexpr int vbDefault = 0, vbArrow = 1, vbHourglass = 11;

// ComboBox Style
constexpr int vbComboDropdown = 0, vbComboDropdownList = 2;

// ListView
constexpr int lvwAscending = 0, lvwDescending = 1;
constexpr int lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2;
constexpr int lvwAutomatic = 0, lvwManual = 1;

// TreeView Nodes.Add relationship, LabelEdit
constexpr int tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4;
constexpr int tvwAutomatic = 0, tvwManual = 1;

// StatusBar panel AutoSize
constexpr int sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2;

}  // namespace kes::ui
