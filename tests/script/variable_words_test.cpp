// "%name" words in evaluation: values, names kept for the variable
// commands, and brackets that evaluate a value again.
#include "script/script_test_client.h"

namespace orlo::test {
namespace {

struct VarCase {
    const char* line;
    const char* result;
};

class VariableWords : public ::testing::TestWithParam<VarCase> {};

TEST_P(VariableWords, Evaluate) {
    ScriptClient s(false);
    s.load_variables({"%a %b", "%b second value", "%empty \"\"", "%n 3"});
    const auto got = s.eval(GetParam().line);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, GetParam().result);
}

const VarCase kVars[] = {
    {"%a", "%b"},
    {"[ %a ]", "%b"},
    {"[ [ %a ] ]", "second value"},
    {"x %missing y", "x y"},
    {"x %empty y", "x y"},
    {"x % y", "x % y"},
    {"set %a %b", "set %a second value"},
    {"/.inc -s %n", "/.inc -s %n"},
    {"unset %a %b", "unset %a %b"},
    {"[ % $+ b ]", "second value"},
    {"% $+ b", "%b"},
    {"$left(%b,6)", "second"},
};
INSTANTIATE_TEST_SUITE_P(Table, VariableWords, ::testing::ValuesIn(kVars));

} // namespace
} // namespace orlo::test
