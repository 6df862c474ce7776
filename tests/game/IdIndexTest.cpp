#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/economy/IdIndex.h"

namespace {

struct Record {
  std::string Id;
  int value = 0;
};

// What a walk from the front finds: the index must answer the same, whatever happened to the
// records since it last looked.
const Record* Walk(const std::vector<Record>& records, const std::string& id) {
  auto it =
      std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.Id == id; });
  return it == records.end() ? nullptr : &*it;
}

void ExpectSameAsWalk(const FENK::IdIndex<Record>& index, std::vector<Record>& records,
                      const std::vector<std::string>& ids) {
  for (const std::string& id : ids) EXPECT_EQ(index.Find(records, id), Walk(records, id)) << id;
}

TEST(IdIndex, AnswersAsAWalkWouldThroughChangesInPlaceAndElsewhere) {
  std::vector<Record> records;
  std::vector<std::string> ids = {"absent"};
  // Enough keys that probes run past one another in the table.
  for (int i = 0; i < 1000; ++i) {
    records.push_back({"highway_station_" + std::to_string(i), i});
    ids.push_back(records.back().Id);
  }
  records.push_back({"highway_station_7", -1});  // a second record with a key: never found
  FENK::IdIndex<Record> index;
  ExpectSameAsWalk(index, records, ids);
  EXPECT_EQ(index.Find(records, "highway_station_7")->value, 7);

  const uint64_t epoch = index.Epoch();
  std::reverse(records.begin(), records.end());  // same memory, same size
  ExpectSameAsWalk(index, records, ids);
  EXPECT_GT(index.Epoch(), epoch) << "positions kept elsewhere must be sorted out again";
  EXPECT_EQ(index.Find(records, "highway_station_7")->value, -1) << "now the first one";

  records[10].Id = "renamed";
  ids.push_back("renamed");
  ExpectSameAsWalk(index, records, ids);

  records.push_back({"new_one", 5});  // grown: may have moved
  ids.push_back("new_one");
  ExpectSameAsWalk(index, records, ids);

  std::vector<Record> other = {{"highway_station_3", 3}};
  EXPECT_EQ(index.Find(other, "highway_station_3"), &other[0]);
  EXPECT_EQ(index.Find(other, "highway_station_4"), nullptr);
  std::vector<Record> none;
  EXPECT_EQ(index.Find(none, "highway_station_3"), nullptr);
}

TEST(IdIndex, ACopyStartsAfreshForItsOwnRecords) {
  std::vector<Record> records = {{"a", 1}, {"b", 2}};
  FENK::IdIndex<Record> index;
  ASSERT_EQ(index.Find(records, "b"), &records[1]);
  std::vector<Record> copy = records;
  FENK::IdIndex<Record> copied = index;
  EXPECT_EQ(copied.Find(copy, "b"), &copy[1]);
  EXPECT_EQ(index.Find(records, "b"), &records[1]);
}

}  // namespace
