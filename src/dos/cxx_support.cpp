// What the compiler and the standard headers expect of a C and C++ library, for a program that
// has none: the string helpers and the ends of errors that cannot happen here.
#include <cstddef>
#include <cstdint>
#include <new>

#include "rt/heap.h"
#include "rt/runtime_error.h"

extern "C" {

void* __dso_handle = nullptr;

// Static objects live until DOS takes the memory back: nothing to run at the end.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void __cxa_pure_virtual() { rt::RuntimeError(211, "call to abstract method"); }

size_t strlen(const char* s) {
  size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

int memcmp(const void* a, const void* b, size_t n) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  return 0;
}

void* memchr(const void* s, int c, size_t n) {
  const auto* p = static_cast<const unsigned char*>(s);
  for (size_t i = 0; i < n; ++i)
    if (p[i] == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p + i);
  return nullptr;
}

}  // extern "C"

// The standard library's error ends: its containers call them only on misuse.
namespace std {
[[noreturn]] void __throw_bad_alloc() { rt::RuntimeError(203, "heap overflow"); }
[[noreturn]] void __throw_length_error(const char*) { rt::RuntimeError(203, "heap overflow"); }
[[noreturn]] void __throw_logic_error(const char*) { rt::RuntimeError(204, "invalid pointer operation"); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { rt::RuntimeError(201, "range check error"); }
}  // namespace std

// The C++ objects' own allocations come from the same heap, their size kept in front.
namespace {
constexpr uint32_t kSizeField = 8;
}

void* operator new(std::size_t size) {
  uint8_t* block = rt::GetMem(static_cast<uint32_t>(size) + kSizeField);
  *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(size) + kSizeField;
  return block + kSizeField;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  uint8_t* block = static_cast<uint8_t*>(pointer) - kSizeField;
  rt::FreeMem(block, *reinterpret_cast<uint32_t*>(block));
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
