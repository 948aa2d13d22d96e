#pragma once
// What a field asks of the keyboard. On the desktop it only hints the input
// method; the field's filters decide what is typed.

enum class KeyboardType { text, number };
