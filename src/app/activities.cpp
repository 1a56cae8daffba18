// The activities the main screen starts, set up here above the main loop, which knows none of
// them.
#include "numbers/activities.h"

#include "facts/fact_tables.h"
#include "facts/facts_activity.h"
#include "language/language.h"
#include "settings/options_screen.h"
#include "shell/main_loop.h"

namespace shell {

namespace {

void EnterAnyNumber() {
  numbers::NumberRegister target = numbers::kEmptyRegister;
  numbers::EnterNumber(lang::Current().texts.enterAny, layout::EntryMode::kAny, target, 0);
}

bool FactsAvailable() { return facts::factTableState.factsAvailable; }

}  // namespace

Activities activities = {EnterAnyNumber, numbers::CountBy,        numbers::WordsQuiz,
                         FactsAvailable, facts::RunFactsActivity, settings::RunOptionsScreen};

}  // namespace shell
