/*
 * Feeds byte streams to ObjectReader::Read and checks either the value tree it returns or the
 * FormatError it throws. Most streams are built by hand with StreamBytes, usually with the root
 * under id 1, the header's default; the truncation and flipped-byte tests start from
 * ObjectWriter's output. Malformed streams are gathered as bytes plus a piece of the expected
 * message, and one test sends them all through ReadError. In the hand-built streams U8 mostly
 * carries record and type codes, while I32 carries ids, counts and values in the order the format
 * fixes.
 */
#include "platform/nrbf/ObjectReader.h"

#include <gtest/gtest.h>

#include "NrbfTestBytes.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/ObjectWriter.h"

namespace sky::nrbf {
namespace {

using test::StreamBytes;

// Turns the outcome into text. The fallback contains none of the expected messages, so a stream
// that is wrongly accepted fails its case, and an exception of another type escapes and fails the
// test.
std::string ReadError(const std::vector<uint8_t>& bytes) {
  try {
    ObjectReader::Read(bytes);
  } catch (const FormatError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ObjectReader, ReadsAnyLibraryNameAndNamespacedClasses) {
  StreamBytes s;
  s.Header().Library(2, "Other.Library, Version=1.2.3.4").IntClass(1, "Game.Records.setES", {"_id"}).I32(7).End();
  Value v = ObjectReader::Read(s.bytes);
  ASSERT_NE(v.AsClass(), nullptr);
  // The namespace is ignored but the rest must match whole: "ES" is refused although the name ends
  // with it.
  EXPECT_TRUE(ClassNameIs(v.AsClass()->name, "setES"));
  EXPECT_FALSE(ClassNameIs(v.AsClass()->name, "ES"));
  EXPECT_EQ(v.AsClass()->library, "Other.Library, Version=1.2.3.4");
  EXPECT_EQ(v.AsClass()->Find("_id")->value.AsPrimitive()->AsInt32(), 7);
}

TEST(ObjectReader, ReadsUntypedMembersStringsAndInlineObjects) {
  StreamBytes s;
  s.Header().Library(2);
  // ClassWithMembers: values are records of their own.
  s.U8(3).I32(1).Str("Loose").I32(3).Str("n").Str("text").Str("child").I32(2);
  s.U8(8).U8(8).I32(42);               // MemberPrimitiveTyped Int32 42
  s.U8(6).I32(5).Str("hello");         // BinaryObjectString inline
  s.IntClass(6, "Child", {"k"}).I32(3);  // a class record written in place
  s.End();
  Value v = ObjectReader::Read(s.bytes);
  const ClassValue* c = v.AsClass();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Find("n")->value.AsPrimitive()->AsInt32(), 42);
  EXPECT_EQ(*c->Find("text")->value.AsString(), "hello");
  EXPECT_EQ(c->Find("child")->value.AsClass()->Find("k")->value.AsPrimitive()->AsInt32(), 3);
}

TEST(ObjectReader, ClassRecordsNestedInPlaceEachKeepTheirOwnLayout) {
  // Each inner record adds metadata while the outer one is still being read.
  StreamBytes s;
  s.Header().Library(2);
  const int depth = 12;
  // Each record declares v as a primitive (0) of type Int32 (8) and next as an object (2), then
  // gives v. The following record is itself the value of next, so no references are involved.
  for (int i = 1; i <= depth; ++i) {
    s.U8(5).I32(i).Str("N" + std::to_string(i)).I32(2).Str("v").Str("next").U8(0).U8(2).U8(8).I32(2).I32(i * 10);
  }
  s.U8(10).End();  // the innermost "next" is null
  Value v = ObjectReader::Read(s.bytes);
  const ClassValue* c = v.AsClass();
  // Walking inwards, a layout mixed up with a neighbour's would show as a wrong name or a wrong v;
  // record 3, for example, must hold 30.
  for (int i = 1; i <= depth; ++i) {
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->name, "N" + std::to_string(i));
    EXPECT_EQ(c->Find("v")->value.AsPrimitive()->AsInt32(), i * 10);
    c = c->Find("next")->value.AsClass();
  }
  EXPECT_EQ(c, nullptr);
}

TEST(ObjectReader, MetadataIsReusedById) {
  StreamBytes s;
  s.Header().Library(2);
  // Both references point forward to objects 3 and 4, which come later in the stream, so they can
  // be resolved only after those have been read.
  s.U8(16).I32(1).I32(2).U8(9).I32(3).U8(9).I32(4);  // object array of two references
  s.IntClass(3, "P", {"a", "b"}).I32(1).I32(2);
  s.U8(1).I32(4).I32(3).I32(5).I32(6);  // ClassWithId: same layout as object 3
  s.End();
  Value v = ObjectReader::Read(s.bytes);
  const auto& items = v.AsSequence()->items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].AsClass()->name, "P");
  EXPECT_EQ(items[1].AsClass()->Find("b")->value.AsPrimitive()->AsInt32(), 6);
}

// A malformed stream and a part of the message it must produce; the name only labels a failed
// check.
struct HostileCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;
};

std::vector<HostileCase> HostileCases() {
  std::vector<HostileCase> cases;
  auto add = [&](const char* name, const StreamBytes& s, const char* message) {
    cases.push_back({name, s.bytes, message});
  };
  add("empty", StreamBytes(), "empty stream");
  add("not a header", StreamBytes().U8(5).I32(1), "serialization header");
  add("bad version", StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0), "version");
  add("no message end", StreamBytes().Header(), "stream ends");
  add("root missing", StreamBytes().Header(9).End(), "root object 9");
  {
    StreamBytes s;
    // Each length byte gives seven bits, low part first: 127 + 127 * 128 = 16383. No characters
    // follow.
    s.Header().Library(2).U8(5).I32(1).U8(0x80 | 0x7F).U8(0x7F);  // string of 16383 bytes
    add("string longer than input", s, "inside a string");
  }
  {
    StreamBytes s;
    // The array claims 2147483647 Int32 values and the stream ends right there, so the length has
    // to be judged against the input that remains.
    s.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8);
    add("huge primitive array", s, "cannot fit");
  }
  {
    StreamBytes s;
    // Here the counts agree, since one five-byte run of nulls (14) fills the whole array. The
    // refusal has to come from the number of values measured against the size, not from a
    // mismatch.
    s.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End();
    add("huge array of nulls", s, "more values than its size");
  }
  {
    StreamBytes s;
    // A short run (13) of five nulls goes into an array of two.
    s.Header().U8(16).I32(1).I32(2).U8(13).U8(5).End();
    add("null run past the array", s, "past the end");
  }
  {
    StreamBytes s;
    s.Header().Library(2).U8(5).I32(1).Str("C").I32(-1);
    add("negative member count", s, "negative member count");
  }
  {
    StreamBytes s;
    s.Header().Library(2).U8(5).I32(1).Str("C").I32(1000000);
    add("member count beyond input", s, "cannot fit");
  }
  {
    StreamBytes s;
    // Both class records are well formed, but the second uses id 1 again.
    s.Header().Library(2).IntClass(1, "A", {"x"}).I32(1).IntClass(1, "B", {"y"}).I32(2).End();
    add("duplicate object id", s, "duplicate");
  }
  {
    StreamBytes s;
    s.Header().U8(16).I32(1).I32(1).U8(9).I32(77).End();
    add("reference to a missing object", s, "missing object id 77");
  }
  {
    StreamBytes s;
    // The array's only item refers to the array itself.
    s.Header().U8(16).I32(1).I32(1).U8(9).I32(1).End();
    add("reference cycle", s, "cycle");
  }
  {
    StreamBytes s;
    // A record of type 1 borrows the layout of an earlier object, and no object 55 has been read.
    s.Header().U8(1).I32(1).I32(55).End();
    add("unknown metadata id", s, "unknown metadata id 55");
  }
  {
    StreamBytes s;
    s.Header().IntClass(1, "A", {"x"}, 3).I32(0).End();
    add("unknown library", s, "unknown library 3");
  }
  {
    StreamBytes s;
    s.Header();
    // Each array is the single item of the one before it. Twelve nested records are accepted in
    // the test above, so the limit lies between 12 and 100 levels.
    for (int i = 1; i <= 100; ++i) s.U8(16).I32(i).I32(1);  // arrays nested in place
    add("nesting bomb", s, "nested too deeply");
  }
  {
    StreamBytes s;
    s.Header().U8(42);
    add("unknown record", s, "unexpected record type 42");
  }
  {
    StreamBytes s;
    // The 0 marks a primitive member and the 4 should name its type, but the format assigns no
    // primitive type to 4.
    s.Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("x").U8(0).U8(4).I32(2).U8(0);
    add("unknown primitive type", s, "unknown primitive type 4");
  }
  {
    // A list whose size exceeds its item array.
    StreamBytes s;
    s.Header().U8(4).I32(1).Str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]").I32(3);
    // The 7 declares _items as a primitive array and each 0 a plain primitive; the three 8s then
    // give Int32 for all of them.
    s.Str("_items").Str("_size").Str("_version").U8(7).U8(0).U8(0).U8(8).U8(8).U8(8);
    // The first 9 is a reference record to array 2, the second is the value of _size. The array
    // that follows holds just one item, the 5.
    s.U8(9).I32(2).I32(9).I32(0).U8(15).I32(2).I32(1).U8(8).I32(5).End();
    add("list size beyond its array", s, "outside its item array");
  }
  return cases;
}

TEST(ObjectReader, HostileInputGivesAClearError) {
  for (const HostileCase& c : HostileCases()) {
    std::string error = ReadError(c.bytes);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

// The same item is listed twice, so the stream holds a repeated reference as well as classes and
// nested lists. Its last byte is the end record, so even the longest cut lacks something required.
TEST(ObjectReader, EveryTruncationOfAValidStreamIsRefused) {
  auto item = MakeClass("BuyedItems");
  item->Add("_ID", TypeRef::Of(PrimitiveType::Int32), Primitive::Int32(3));
  item->Add("_dmageID", TypeRef::ListOf(PrimitiveType::Int32),
            Value(MakeList(TypeRef::Of(PrimitiveType::Int32), {Value(Primitive::Int32(1)), Value(Primitive::Int32(0))})));
  std::vector<uint8_t> bytes =
      ObjectWriter("Lib").Write(Value(MakeList(TypeRef::ClassNamed("BuyedItems"), {Value(item), Value(item)})));
  // The whole stream must be readable, or the refusals below would prove nothing about the cuts.
  ASSERT_NO_THROW(ObjectReader::Read(bytes));
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_THROW(ObjectReader::Read(cut), FormatError) << "cut at " << n;
  }
}

// Flips the lowest bit, the highest bit and then all bits of each byte in turn. A flip may still
// leave a readable stream, for instance when it only changes a number, so both outcomes are
// allowed; an exception other than FormatError fails the test.
TEST(ObjectReader, FlippedBytesNeverCrash) {
  std::vector<uint8_t> bytes = ObjectWriter("Lib").Write(
      Value(MakeList(TypeRef::Of(PrimitiveType::Int32), {Value(Primitive::Int32(1)), Value(Primitive::Int32(2))})));
  int refused = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> damaged = bytes;
      damaged[i] ^= flip;
      try {
        ObjectReader::Read(damaged);
      } catch (const FormatError&) {
        ++refused;
      }
    }
  }
  // At least one refusal shows that the damage really reached the reader.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace sky::nrbf
