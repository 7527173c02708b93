#include "cli/UsageErrors.h"

#include <algorithm>
#include <vector>

#include "norv/framework/SysUtils.h"

namespace norvgpssim {

namespace {

// The number of single-letter insertions, deletions and substitutions that turn a into b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The long option of `app` nearest to the misspelt one ("--rat" gives "--rate"), when it is near
// enough to be meant (a third of its letters at most, and no more than three); else "".
std::string NearestOption(const CLI::App& app, const std::string& given) {
  std::string best;
  std::size_t bestDistance = std::min<std::size_t>(3, given.size() / 3) + 1;
  for (const CLI::Option* o : app.get_options())
    for (const std::string& name : o->get_lnames()) {
      const std::size_t d = EditDistance(given, "--" + name);
      if (d < bestDistance) {
        bestDistance = d;
        best = "--" + name;
      }
    }
  return best;
}

// The option name the parser puts before ':' in its messages ("--rate: ...").
std::string LeadingName(const std::string& what) { return what.substr(0, what.find(':')); }

std::string AfterName(const std::string& what) {
  const auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The parser's message with each value given to the option it names cut to an excerpt, so that a
// huge value cannot flood stderr.
std::string ShortenValues(std::string what, const CLI::App& app) {
  const CLI::Option* option = app.get_option_no_throw(LeadingName(what));
  if (option == nullptr) return what;
  for (const std::string& value : option->results()) {
    const std::string shown = norv::Excerpt(value);
    if (value.empty() || shown == value) continue;
    for (auto at = what.find(value); at != std::string::npos;
         at = what.find(value, at + shown.size()))
      what.replace(at, value.size(), shown);
  }
  return what;
}

// The subcommand that has an option of this name, or nullptr.
const CLI::App* OwnerOf(const CLI::App& app, const std::string& name) {
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
    if (sub->get_option_no_throw(name) != nullptr) return sub;
  return nullptr;
}

// Arguments the parser did not take, in the program or its chosen subcommand.
bool HasExtra(CLI::App& app) { return !app.remaining(true).empty(); }

std::string Extra(CLI::App& app) {
  std::string option, other;
  for (const std::string& arg : app.remaining(true)) {
    if (arg.size() > 1 && arg[0] == '-' && option.empty()) option = arg.substr(0, arg.find('='));
    else if (other.empty()) other = arg;
  }
  if (option.empty()) return "unexpected argument '" + norv::Excerpt(other) + "'";
  const auto chosen = app.get_subcommands();
  if (app.get_option_no_throw(option) != nullptr && !chosen.empty())
    return option + " is a run option, not used by " + chosen.front()->get_name() +
           ": give it without '" + chosen.front()->get_name() + "'";
  if (const CLI::App* sub = OwnerOf(app, option))
    return option + " is an option of " + sub->get_name() + ": put it after '" +
           sub->get_name() + "'";
  // A misspelling is looked up among the options of the command it was given to.
  const CLI::App& where = chosen.empty() ? app : *chosen.front();
  const std::string nearest = NearestOption(where, option);
  return "unknown option '" + norv::Excerpt(option) + "'" +
         (nearest.empty() ? "" : ": did you mean " + nearest + "?");
}

}  // namespace

std::string UsageMessage(const CLI::ParseError& error, CLI::App& app) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) return Extra(app);
  // A misspelt option left a required one missing: the misspelling is what to say.
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && HasExtra(app))
    return Extra(app);
  const std::string what = ShortenValues(error.what(), app);
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr)
    return LeadingName(what) + " " + AfterName(what);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (what.find("At Most") != std::string::npos)
      return LeadingName(what) + " is given more than once: give it once";
    return LeadingName(what) + " needs a value";
  }
  return what;
}

}  // namespace norvgpssim
