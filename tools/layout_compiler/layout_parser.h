#pragma once
// Reads the text form of a layout:
//
//   object Form1: TForm1
//     Left = 275                  integer, -32768..32767
//     Caption = 'It''s UTF-8'     string, a doubled quote stands for one
//     OnClick = Button1Click      identifier
//     ParentFont = False          True or False
//     object Label1: TLabel
//       ...
//     end
//   end
//
// Properties come before the nested objects of the same object.

#include <string_view>

#include "layout_model.h"

// Throws LayoutError, naming the line, for text that is not a layout.
LayoutObject ParseLayout(std::string_view text);
