// The records are packed, so their fields may sit at odd addresses; a test
// compares a copy of a field, never a reference bound to it.
#pragma once

template <class T>
constexpr T Value(T field)
{
    return field;
}
