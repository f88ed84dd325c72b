#pragma once

// Whether the build runs under the address sanitizer, whose allocator and leak checker a test may ask. GCC says so
// with a macro, clang only through __has_feature: a test that asks one of them alone loses its check under the other.
#if defined(__SANITIZE_ADDRESS__)
#define KV_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef KV_TEST_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>
#endif
