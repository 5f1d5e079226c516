// The key table: one key for each input a keyboard makes, no code or name twice, and a script name
// found in any case.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "machine/key_table.h"

namespace {

TEST(KeyTable, EveryKeyedInputHasOneKeyAndNoCodeOrNameRepeats) {
  std::set<keys::Code> codes;
  std::set<std::string> names;
  for (const keys::Binding& b : keys::kTable) {
    EXPECT_TRUE(codes.insert(b.code).second) << b.script_name;
    EXPECT_TRUE(names.insert(b.script_name).second) << b.script_name;
    EXPECT_EQ(keys::OfCode(b.code), &b) << b.script_name;
    EXPECT_EQ(&keys::OfInput(b.input), &b) << b.script_name;
  }
  // Speed and Skip come from the scroll bars, every other input from a key.
  for (Input input : {Input::Lever, Input::Stop1, Input::Stop2, Input::Stop3, Input::BigFlagKey, Input::RegFlagKey,
                      Input::AutoMode, Input::DataPanel})
    EXPECT_EQ(keys::OfInput(input).input, input);
}

TEST(KeyTable, ScriptNamesAreFoundInAnyCaseAndNamedInTableOrder) {
  struct Case {
    const char* name;
    const keys::Binding* expected;
  };
  for (const Case& c : {Case{"space", &keys::OfInput(Input::Lever)}, Case{"SPACE", &keys::OfInput(Input::Lever)},
                        Case{"B", &keys::OfInput(Input::Stop1)}, Case{"Esc", &keys::OfInput(std::nullopt)},
                        Case{"x", nullptr}, Case{"", nullptr}, Case{"spac", nullptr}, Case{"bb", nullptr}})
    EXPECT_EQ(keys::OfScriptName(c.name), c.expected) << c.name;
  EXPECT_EQ(keys::ScriptNames(), "space b n m q w a v esc");
  EXPECT_EQ(keys::Label(keys::OfInput(Input::Lever)), "Space");
  EXPECT_EQ(keys::Label(keys::OfInput(Input::Stop3)), "M");
}

}  // namespace
