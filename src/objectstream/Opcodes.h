#pragma once

// Opcodes of the pickle format that the codec writes or reads, and the names
// of every other opcode, so a refused stream says which one it met.

#include <cstdint>

namespace objectstream::op {

constexpr std::uint8_t MARK = '(';
constexpr std::uint8_t STOP = '.';
constexpr std::uint8_t BININT = 'J';
constexpr std::uint8_t BININT1 = 'K';
constexpr std::uint8_t BININT2 = 'M';
constexpr std::uint8_t BINUNICODE = 'X';
constexpr std::uint8_t APPEND = 'a';
constexpr std::uint8_t EMPTY_DICT = '}';
constexpr std::uint8_t APPENDS = 'e';
constexpr std::uint8_t BINGET = 'h';
constexpr std::uint8_t LONG_BINGET = 'j';
constexpr std::uint8_t EMPTY_LIST = ']';
constexpr std::uint8_t BINPUT = 'q';
constexpr std::uint8_t LONG_BINPUT = 'r';
constexpr std::uint8_t SETITEM = 's';
constexpr std::uint8_t SETITEMS = 'u';
constexpr std::uint8_t PROTO = 0x80;
constexpr std::uint8_t NEWTRUE = 0x88;
constexpr std::uint8_t NEWFALSE = 0x89;
constexpr std::uint8_t LONG1 = 0x8a;
constexpr std::uint8_t SHORT_BINUNICODE = 0x8c;
constexpr std::uint8_t BINUNICODE8 = 0x8d;
constexpr std::uint8_t MEMOIZE = 0x94;
constexpr std::uint8_t FRAME = 0x95;

// The pickle name of any opcode byte (protocols 0 to 5), or nullptr for a
// byte that is no opcode at all.
const char* name(std::uint8_t opcode);

}
