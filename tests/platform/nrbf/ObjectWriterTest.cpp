/*
 * Checks the bytes ObjectWriter produces, and in most cases reads them back with ObjectReader. One
 * test compares a whole stream with a hand-built one; the others look for particular records, such
 * as runs of nulls, shared arrays and length prefixes. The expected positions and ids rest on the
 * writer's numbering: root 1, library 2, then the objects that follow. A change to that order
 * breaks these tests even if the streams stay readable.
 */
#include "platform/nrbf/ObjectWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "NrbfTestBytes.h"
#include "platform/nrbf/ObjectReader.h"

namespace sky::nrbf {
namespace {

std::shared_ptr<ClassValue> Pair(bool active, int id) {
  auto c = MakeClass("setES");
  c->Add("_isActive", TypeRef::Of(PrimitiveType::Boolean), Primitive::Boolean(active));
  c->Add("_id", TypeRef::Of(PrimitiveType::Int32), Primitive::Int32(id));
  return c;
}

// Each item is a separate object, so each gets its own id and its own reference in the item array.
Value PairList(size_t count) {
  std::vector<Value> items;
  for (size_t i = 0; i < count; ++i) items.emplace_back(Pair(false, static_cast<int>(i)));
  return Value(MakeList(TypeRef::ClassNamed("setES"), std::move(items)));
}

TEST(ObjectWriter, ClassRecordIsLaidOutAsTheFormatPrescribes) {
  std::vector<uint8_t> bytes = ObjectWriter("L").Write(Value(Pair(true, 4)));
  test::StreamBytes expected;
  expected.Header().Library(2, "L");
  // After the names come two 0s for primitive members, then 1 for Boolean and 8 for Int32, then
  // library id 2. The values follow without type codes: one byte for the Boolean, four for the id.
  expected.U8(5).I32(1).Str("setES").I32(2).Str("_isActive").Str("_id").U8(0).U8(0).U8(1).U8(8).I32(2);
  expected.U8(1).I32(4).End();
  EXPECT_EQ(bytes, expected.bytes);
}

TEST(ObjectWriter, ListCapacityGrowsAsByAppending) {
  struct Case { size_t count; int32_t capacity; };
  // Capacity is 0 for an empty list, otherwise it starts at 4 and doubles until the items fit: 5
  // needs 8, 17 needs 32 and 513 needs 1024.
  for (Case c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{8, 8}, Case{9, 16}, Case{17, 32}, Case{513, 1024}}) {
    EXPECT_EQ(ObjectWriter::GrownCapacity(c.count), c.capacity) << c.count;
  }
}

TEST(ObjectWriter, SpareCapacityIsWrittenAsRunsOfNulls) {
  // item count -> the null record after the last item's reference
  struct Case { size_t count; std::vector<uint8_t> tail; };
  // The run length is capacity minus count: 8 - 5 = 3 and 512 - 257 = 255, the most one byte
  // holds. 1024 - 513 = 511 needs four bytes, low first: 255 + 1 * 256.
  std::vector<Case> cases = {
      {3, {10}},          // one null: ObjectNull
      {5, {13, 3}},       // a short run: ObjectNullMultiple256
      {257, {13, 255}},   // the longest short run
      {513, {14, 255, 1, 0, 0}},  // a long run: ObjectNullMultiple
      {4, {}},            // full array: no null record
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = ObjectWriter("L").Write(PairList(c.count));
    // ids: root 1, library 2, item array 3, items 4 ...
    int32_t lastId = 3 + static_cast<int32_t>(c.count);
    // A reference record is a 9 and a four-byte id. The largest id here is 516, so the two upper
    // bytes are zero.
    std::vector<uint8_t> ref = {9, static_cast<uint8_t>(lastId), static_cast<uint8_t>(lastId >> 8), 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), ref.begin(), ref.end());
    ASSERT_NE(at, bytes.end()) << c.count;
    // Skips the five bytes of the reference to land on whatever follows the last item.
    std::vector<uint8_t> after(at + 5, at + 5 + static_cast<long>(c.tail.size()));
    // An empty tail would equal anything, so the full array is checked by the next byte instead: 5
    // opens a class record.
    if (c.count == 4) {
      ASSERT_LT(at + 5, bytes.end());
      EXPECT_EQ(*(at + 5), 5) << "no null record: the first item's class record follows";
    } else {
      EXPECT_EQ(after, c.tail) << c.count;
    }
    // The spare slots must not come back as items; only the list's stored size counts.
    Value back = ObjectReader::Read(bytes);
    EXPECT_EQ(back.AsSequence()->items.size(), c.count);
  }
}

TEST(ObjectWriter, EmptyListsOfOneTypeShareOneEmptyArray) {
  auto holder = MakeClass("Holder");
  holder->Add("a", TypeRef::ListOf(PrimitiveType::Int32), Value(MakeList(TypeRef::Of(PrimitiveType::Int32), {})));
  holder->Add("b", TypeRef::ListOf(PrimitiveType::Int32), Value(MakeList(TypeRef::Of(PrimitiveType::Int32), {})));
  holder->Add("c", TypeRef::ListOf(PrimitiveType::Int32),
              Value(MakeList(TypeRef::Of(PrimitiveType::Int32), {Value(Primitive::Int32(5))})));
  std::vector<uint8_t> bytes = ObjectWriter("L").Write(Value(holder));
  int primitiveArrays = 0;
  int listRecords = 0;
  for (size_t i = 0; i + 5 < bytes.size(); ++i) {
    // Matches a 15 followed by a small id in four bytes. Ids below 4 are passed over, and the loop
    // bound keeps i + 4 inside the vector.
    if (bytes[i] == 15 && bytes[i + 1] >= 4 && bytes[i + 2] == 0 && bytes[i + 3] == 0 && bytes[i + 4] == 0) ++primitiveArrays;
  }
  std::string text(bytes.begin(), bytes.end());
  // The member name occurs only in a list's metadata, so counting it counts how often that
  // metadata was written.
  for (size_t at = text.find("_items"); at != std::string::npos; at = text.find("_items", at + 1)) ++listRecords;
  EXPECT_EQ(listRecords, 1) << "the list metadata is written once, then reused";
  EXPECT_EQ(primitiveArrays, 2) << "one shared empty array and one array for the non-empty list";
  Value back = ObjectReader::Read(bytes);
  EXPECT_TRUE(back.AsClass()->Find("a")->value.AsSequence()->items.empty());
  EXPECT_EQ(back.AsClass()->Find("c")->value.AsSequence()->items.at(0).AsPrimitive()->AsInt32(), 5);
}

TEST(ObjectWriter, ObjectHeldTwiceIsWrittenOnceAndReadBackShared) {
  auto shared = Pair(true, 9);
  // The last entry is a null inside the list, which must survive as a third item, unlike the nulls
  // that fill spare capacity.
  Value list(MakeList(TypeRef::ClassNamed("setES"), {Value(shared), Value(shared), Value()}));
  std::vector<uint8_t> bytes = ObjectWriter("L").Write(list);
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("_isActive"), text.rfind("_isActive"));
  Value back = ObjectReader::Read(bytes);
  const auto& items = back.AsSequence()->items;
  ASSERT_EQ(items.size(), 3u);
  // Compares pointers, not contents: both items must be the same object after reading.
  EXPECT_EQ(items[0].AsClass(), items[1].AsClass());
  EXPECT_TRUE(items[2].IsNull());
}

TEST(ObjectWriter, LongNamesGetAMultiByteLengthPrefix) {
  std::string library(300, 'x');  // 300 = 0b10'0101100: prefix bytes 0xAC 0x02
  std::vector<uint8_t> bytes = ObjectWriter(library).Write(Value(Pair(false, 1)));
  ASSERT_GT(bytes.size(), 25u);
  // The header takes bytes 0 to 16, the library record's type byte 17 and its id 18 to 21, so the
  // length prefix starts at 22.
  EXPECT_EQ(bytes[22], 0xAC);
  EXPECT_EQ(bytes[23], 0x02);
  EXPECT_EQ(ObjectReader::Read(bytes).AsClass()->library, library);
}

TEST(ObjectWriter, PrimitiveMemberWithoutValueIsRefused) {
  auto c = MakeClass("Bad");
  // The member is declared Int32 but holds null, which a primitive slot has no way to express.
  c->Add("x", TypeRef::Of(PrimitiveType::Int32), Value());
  EXPECT_THROW(ObjectWriter("L").Write(Value(c)), std::invalid_argument);
  // A bare primitive is refused as the root as well.
  EXPECT_THROW(ObjectWriter("L").Write(Value(Primitive::Int32(1))), std::invalid_argument);
}

}  // namespace
}  // namespace sky::nrbf
