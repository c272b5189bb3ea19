#pragma once
// What the script editor reads and changes: the text of an alias file and
// of the variables, one line per line.
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct AliasFile;

std::string alias_text(const AliasFile& file);
// Replaces the file's lines (split at line breaks, carriage returns and
// trailing blank lines dropped), rebuilds its marks and marks it modified
// when the text differs.
void set_alias_text(AliasFile& file, std::string_view text);

// The variables as "%name value" lines; empty when there is no variables file.
std::string variables_text(const Client& c);
// Replaces the variables with the "%name value" lines of text: a line
// without "%" or without a value is dropped, a later duplicate of a name is
// dropped. False when there is no variables file.
bool set_variables_text(Client& c, std::string_view text);

} // namespace orlo
