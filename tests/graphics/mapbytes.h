// Building the expected bytes of .map records: 32-bit ints and 64-bit reals, little-endian.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

static_assert(std::endian::native == std::endian::little, "the expected bytes are built in host order");

struct MAP_BYTES
{
	std::string bytes;
	MAP_BYTES &I(int32_t v)
	{
		bytes.append(reinterpret_cast<const char *>(&v), 4);
		return *this;
	}
	MAP_BYTES &R(double v)
	{
		bytes.append(reinterpret_cast<const char *>(&v), 8);
		return *this;
	}
	MAP_BYTES &S(const std::string &text)
	{
		bytes.append(text);
		return *this;
	}
};
