/*
 * Fills the client's script seams with the evaluator, the alias and variable look-ups and the
 * condition tester, and adds alias loading and saving to the frame hooks.
 */
#include "script/script_install.h"

#include "core/client.h"
#include "display/save_report.h"
#include "script/alias_files.h"
#include "script/alias_lookup.h"
#include "script/conditions.h"
#include "script/evaluator.h"
#include "script/variables.h"

namespace orlo {

void install_script_hooks(Client& c) {
    c.script.evaluate = evaluate_command;
    c.script.find_alias = [](Client& cl, std::string_view name) { return find_alias_body(cl, name); };
    c.script.find_script_line = [](Client& cl, std::string_view line) { return find_alias_line(cl, line); };
    // A variable that is not set reads as empty text, not as a missing value.
    c.script.variable = [](Client& cl, std::string_view name) { return getvar(cl, name).value_or(std::string{}); };
    c.script.condition = if_condition;

    c.frame.hooks.load_aliases_popups = [](Client& cl) { loadaliases(cl); };
    // Other files share the save hook: keep what was installed before.
    c.frame.hooks.save_scripts = [before = std::move(c.frame.hooks.save_scripts)](Client& cl) {
        if (before) before(cl);
        // Aliases are saved after any earlier save hook has run, and the outcome is reported under
        // "Aliases".
        report_save(cl, "Aliases", savealiases(cl, true));
    };
}

} // namespace orlo
