/*
 * Appends records of the .NET binary serialization format to a byte vector through chained calls.
 * Nothing is checked, so a test can also build malformed streams; the caller keeps the order of
 * records right and adds member values itself.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace sky::test {

// Builds a stream by hand, byte by byte, for the reader's tests.
class StreamBytes {
 public:
  StreamBytes& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBytes& I32(int32_t v) {
    // The low byte goes first, so 1 becomes 01 00 00 00. The unsigned cast makes -1 four FF bytes.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& Str(const std::string& s) {
    // One length byte serves up to 127 characters; beyond that its top bit would mean that another
    // length byte follows.
    U8(static_cast<uint8_t>(s.size()));  // short strings only
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Record type 0, the root's id, header id -1, then version 1.0: 17 bytes in all.
  StreamBytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  StreamBytes& Library(int32_t id, const std::string& name = "Lib") { return U8(12).I32(id).Str(name); }
  // ClassWithMembersAndTypes with Int32 members only.
  StreamBytes& IntClass(int32_t id, const std::string& name, std::initializer_list<std::string> members,
                        int32_t library = 2) {
    U8(5).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) Str(m);
    // A 0 for each member says it is a primitive, then an 8 for each says Int32.
    for (size_t i = 0; i < members.size(); ++i) U8(0);
    for (size_t i = 0; i < members.size(); ++i) U8(8);
    return I32(library);
  }
  StreamBytes& End() { return U8(11); }

  std::vector<uint8_t> bytes;
};

}  // namespace sky::test
