/*
 * Turns the command line into a CommandLine: a run with its options, one of the skyplot and
 * scenario subcommands, or an immediate exit with a code. The local Parser registers every option
 * with CLI11, binding simple values straight into its result and keeping texts that need
 * conversion in its own members. After CLI11 parses, Finish converts those texts (times, sentence
 * kinds, profile, faults, network addresses), refuses combinations CLI11 cannot express, and
 * settles the command. ParseCommandLine turns --help and --version into CLI11's exit code, and any
 * parse or conversion error into a one-line message on err with kExitUsage.
 */
#include "cli/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "cli/DocPaths.h"
#include "cli/ExitCodes.h"
#include "cli/NumberCheck.h"
#include "clock/TimeText.h"
#include "faults/Faults.h"
#include "cli/UsageErrors.h"
#include "cli/Version.h"
#include "norv/framework/Exception.h"
#include "norv/framework/SysUtils.h"

namespace norvgpssim {

namespace {

// Each example is a command and its description at column 47, on the command's line or the
// next, so that help2man makes each its own paragraph of the man page.
constexpr const char* kExamples = R"(Examples:
  norvgpssim                                   built-in scenario, one epoch per second to stdout
  norvgpssim --scenario examples/harbour-route.ini --pty /tmp/gps0
                                               a pseudo-terminal for a program that opens a
                                               serial port (gpsd -N /tmp/gps0)
  norvgpssim --tcp 2948 --bind 0.0.0.0         stream to every TCP client on port 2948
                                               (gpsd: gpsd -N tcp://localhost:2948)
  norvgpssim --udp 192.168.1.255 --udp 127.0.0.1:5000
                                               broadcast on a boat's network (port 10110)
                                               and unicast to a local logger
  norvgpssim --tcp-connect 127.0.0.1:10110     connect out to a program that listens
  norvgpssim --port /dev/ttyUSB0 --baud 9600 --commands GGA,RMC
                                               a real serial line, two sentence kinds
  norvgpssim --profile classic --pty /tmp/gps0
                                               the component's own sentences, each kind once
                                               per constellation talker
  norvgpssim --deterministic --count 5         the same five epochs on every run
  norvgpssim --fault checksum:0.01 --fault drop:GSV --seed 3
                                               1 % bad checksums and no GSV, repeatably
  norvgpssim --time-scale 10 --duration 600    ten simulated minutes in one minute
  norvgpssim skyplot --scenario examples/harbour-route.ini -o sky.png
                                               a sky plot of the scenario's satellites
  norvgpssim skyplot --scenario examples/moving-sky.ini --tracks 12 -o sky.svg
                                               the moving sky, each satellite's track over the
                                               last 12 hours
  norvgpssim scenario --template > my.ini      a complete scenario to start from
  norvgpssim scenario --keys                   every section and key, as a table
)";

// The leading newline leaves a blank line in the help footer between the documentation paths and
// this text.
constexpr const char* kScenarioFile = R"(
Scenario file (INI): [Receiver] takes the component's published property names
(Latitude_Degree=54, Speed=12.5, HDOP=0.9, ...); [Files] may name Satellites=, WayPoints= and
Route= files (relative to the scenario); [Motion] Mode=static|constant|route, and
RouteEnd=stop|repeat and ArrivalRadius=0.1 (nautical miles) for route mode; [Output]
Profile=nmea4|classic and Talker=GN; [Sky] Model=fixed|orbits, ElevationMask=5,
Systems=GPS,GLONASS,BeiDou, Seed=N for satellites on their nominal orbits (the moving sky, also
when a scenario names no satellites); [Timeline] lines T = action (Speed=20 over 30, stop,
fault nofix for 30, ...). `norvgpssim scenario --template` prints every section and key with
the built-in scenario's values (`--keys`: with their defaults and meaning). Directions take
N/S/E/W and Commands= takes GGA,RMC as on the command line.

Sentence kinds for --commands: GGA GLL VTG RMC GSA GSV ZDA WPL RTE AAM, or ALL.

Exit status:
  0   normal end, or stopped by SIGINT/SIGTERM/SIGHUP after a clean shutdown
  64  bad command line
  65  bad scenario (missing file, unknown key, refused value)
  70  internal error
  74  an output could not be opened or written)";

// The examples, where their files are, and the scenario file in brief.
std::string Footer() {
  // Computed each time a Parser is built, so the help shows the paths for wherever this executable
  // is running.
  const DocPaths docs = ProgramDocs();
  return std::string(kExamples) + "\nThe files named examples/ above are in " + docs.examples +
         "\n(also tunnel.ini, noisy-line.ini, survey-static.ini); " + docs.readme +
         " tells the rest.\n" + kScenarioFile;
}

// The constructor must register every option before app.parse, and Finish must run after it,
// because Finish reads the counts and bound values that parsing fills in.
struct Parser {
  CLI::App app{"norvgpssim: a simulated GPS receiver that emits NMEA 0183 sentences.",
               "norvgpssim"};
  CLI::App* skyplot = nullptr;
  CLI::App* scenarioCommand = nullptr;
  CommandLine result;
  // Raw texts converted or checked in Finish; for most of them an empty text means the option was
  // not given.
  std::string startTime, commands, scenario, skyScenario, skyTime, profile, talker;
  // Left unset when --count is absent, so Finish only copies a given count.
  std::optional<std::int64_t> count;
  bool noStatus = false, printTemplate = false, printKeys = false;
  // Stays empty both when --pty is absent and when it has no LINK, so Finish reads presence from
  // app.count instead.
  std::optional<std::string> ptyLink;
  std::vector<std::string> faults, udp, tcpConnect;
  // Only "epoch" or "sentence" can reach Finish, because the IsMember check refuses anything else.
  std::string udpMode = "epoch";

  // The footer is set first and the option groups are added in this order, which is the order in
  // which they appear in --help.
  Parser() {
    app.footer(Footer());
    app.set_version_flag("--version", [] { return VersionLine(); },
                         "Print the program's version and the simulator component's, and exit");
    AddRunOptions();
    AddSkyPlot();
    AddScenarioCommand();
  }

  void AddRunOptions() {
    RunOptions& r = result.run;
    app.add_option("-s,--scenario", scenario, "Scenario INI file (default: built-in scenario)")
        ->type_name("FILE")->group("Scenario");
    // Each numeric option's check runs on the raw text before CLI11 converts it, so "nan" or
    // "1e400" is refused with the option's range in the message.
    app.add_option("--rate", r.rateHz, "Epochs per second of simulated time (default 1)")
        ->type_name("HZ")->check(NumberIn("0.001", "100"))->group("Time");
    app.add_option("--start-time", startTime,
                   "UTC of the first epoch, ISO 8601 (default: the next whole second)")
        ->type_name("ISO8601")->group("Time");
    app.add_option("--time-scale", r.timeScale,
                   "Simulated seconds per wall-clock second (default 1)")
        ->type_name("X")->check(NumberIn("0.001", "1000000"))->group("Time");
    // Read as signed so that a negative count is refused instead of wrapping round.
    app.add_option("--count", count, "Stop after N epochs")
        ->type_name("N")->check(WholeNumberIn("1", "9223372036854775807"))
        ->group("Time");
    app.add_option("--duration", r.durationSeconds, "Stop after S seconds of simulated time")
        ->type_name("S")->check(NumberIn("0.001", "320000000000"))->group("Time");
    app.add_flag("--deterministic", r.deterministic,
                 "Fixed start time (2024-03-01T12:00:00Z unless --start-time), no wall-clock "
                 "pacing: byte-identical output on every run")
        ->group("Time");
    app.add_flag("--strict", r.strict,
                 "Treat a warning about the scenario's files as an error (exit 65)")
        ->group("Scenario");

    app.add_flag("--stdout", r.toStdout, "Write to stdout as well (the default output)")
        ->group("Outputs");
    // The returned option is kept so that --baud and --background can require --port through
    // needs.
    auto* port = app.add_option("--port", r.port, "Serial device to transmit on")
                     ->type_name("DEVICE")->group("Outputs");
    app.add_option("--baud", r.baud, "Baud rate of --port (default 4800)")
        ->type_name("N")->check(WholeNumberIn("1", "4000000"))->needs(port)->group("Outputs");
    app.add_flag("--background", r.background,
                 "Hand each epoch to the component's sender thread instead of writing it "
                 "synchronously")
        ->needs(port)->group("Outputs");
    // expected(0, 1) lets --pty stand alone or take one LINK.
    app.add_option("--pty", ptyLink,
                   "Create a pseudo-terminal and print the path a client should open; with "
                   "LINK, also keep a symlink there (removed on exit)")
        ->expected(0, 1)->type_name("[LINK]")->group("Outputs");
    // Kept for --bind and --max-clients, which CLI11 refuses unless --tcp is given too.
    auto* tcp = app.add_option("--tcp", r.tcpPort,
                               "Serve every epoch to each TCP client on PORT (0: any free port)")
                    ->type_name("PORT")->check(WholeNumberIn("0", "65535"))->group("Outputs");
    app.add_option("--bind", r.bindAddress, "Address of the TCP server (default 127.0.0.1)")
        ->type_name("ADDR")->needs(tcp)->group("Outputs");
    app.add_option("--max-clients", r.maxClients,
                   "TCP clients served at once; more are closed on arrival (default 64)")
        ->type_name("N")->check(WholeNumberIn("1", "65536"))->needs(tcp)->group("Outputs");
    AddNetworkClientOptions();
    app.add_option("--commands", commands, "Sentence kinds, e.g. GGA,RMC,GSV (default: all)")
        ->type_name("LIST")->group("Outputs");
    app.add_option("--profile", profile,
                   "nmea4: NMEA 0183 4.11, one fix per epoch (default, unless the scenario's "
                   "[Output] names one); classic: the component's own sentences, once per "
                   "constellation talker")
        ->type_name("NAME")->group("Outputs");
    app.add_option("--talker", talker, "Talker of the nmea4 profile's fix sentences (default GN)")
        ->type_name("XX")->group("Outputs");
    app.add_flag("--no-status", noStatus, "No live status line on stderr")->group("Outputs");
    AddFaultOptions();
  }

  void AddNetworkClientOptions() {
    RunOptions& r = result.run;
    // The --udp-datagram, --udp-ttl and --udp-interface options all need this option, so a stray
    // multicast setting without any --udp is a usage error.
    auto* udpOption =
        app.add_option("--udp", udp,
                       "Send each epoch as UDP datagrams to HOST (port 10110 unless given), "
                       "repeatable: unicast, broadcast or multicast, IPv4 or [IPv6]")
            ->type_name("HOST[:PORT]")->group("Outputs");
    app.add_option("--udp-datagram", udpMode,
                   "epoch: as many whole sentences a datagram as fit in 1472 bytes (default); "
                   "sentence: one sentence a datagram")
        ->type_name("MODE")->check(CLI::IsMember({"epoch", "sentence"}))
        ->needs(udpOption)->group("Outputs");
    app.add_option("--udp-ttl", r.udpHops, "Hops of multicast datagrams (default 1: this link)")
        ->type_name("N")->check(WholeNumberIn("1", "255"))->needs(udpOption)->group("Outputs");
    app.add_option("--udp-interface", r.udpInterface,
                   "Interface of multicast datagrams: its name, or an IPv4 address of it")
        ->type_name("IF")->needs(udpOption)->group("Outputs");
    app.add_option("--tcp-connect", tcpConnect,
                   "Connect to a program listening on HOST:PORT and send it every epoch, "
                   "repeatable; reconnects after 0.5 s, doubling to 30 s, when refused or cut")
        ->type_name("HOST:PORT")->group("Outputs");
  }

  // Converts the raw address texts once parsing has ended; a bad one throws std::invalid_argument,
  // which becomes a usage error. --udp falls back to port 10110, and --tcp-connect has no default,
  // so "host" alone is refused there.
  void FinishNetworkClients() {
    RunOptions& r = result.run;
    for (const std::string& text : udp) r.udp.push_back(ParseHostPort("--udp", text, kNmeaUdpPort));
    for (const std::string& text : tcpConnect)
      r.tcpConnect.push_back(ParseHostPort("--tcp-connect", text, std::nullopt));
    r.udpSentenceDatagrams = udpMode == "sentence";
    // Records only whether either multicast option was given; the values themselves are bound
    // directly into r.
    r.udpMulticastOptions = app.count("--udp-ttl") + app.count("--udp-interface") > 0;
  }

  void AddFaultOptions() {
    app.add_option("--fault", faults,
                   "A fault for the whole run, repeatable: checksum:F, flip:F, truncate:F, "
                   "garbage:F (F a fraction of sentences), drop, drop:GSV, duplicate, stall, "
                   "nofix, clock:S")
        ->type_name("KIND[:ARG]")->group("Faults");
    app.add_option("--seed", result.run.seed, "Seed of the faults' random choices (default: the "
                   "timeline's Seed, else 1)")
        ->type_name("N")->check(NumberIn("0", "18446744073709551615"))->group("Faults");
    app.add_flag("--log-events", result.run.logEvents,
                 "Report each timeline event and fault to stderr as it fires")->group("Faults");
  }

  // Each text is parsed only to refuse a bad one before anything runs, and the text itself is what
  // is stored. For example, "--fault drop:GSV" is kept as the string "drop:GSV".
  void FinishFaults() {
    for (const std::string& text : faults) {
      try {
        norv::engine::ParseFault(text);  // refused here, as a usage error
        result.run.faults.push_back(text);
      } catch (const norv::Exception& e) {
        throw std::invalid_argument("--fault " + norv::Excerpt(text) + ": " + e.Message());
      }
    }
  }

  // The subcommand has its own --scenario bound to skyScenario, so Finish can tell it apart from a
  // --scenario given to the main program before 'skyplot'.
  void AddSkyPlot() {
    skyplot = app.add_subcommand("skyplot", "Draw the scenario's satellites as a sky plot");
    skyplot->footer("Example:\n  norvgpssim skyplot --scenario examples/harbour-route.ini -o sky.svg");
    skyplot->add_option("-s,--scenario", skyScenario, "Scenario INI file (default: built-in)")
        ->type_name("FILE");
    // Required, so "skyplot" without -o fails in CLI11's parse before Finish runs.
    skyplot->add_option("-o,--output", result.skyplot.output, "Image to write: .png or .svg, or - for a PNG on stdout")
        ->type_name("FILE")->required();
    skyplot->add_option("--radius", result.skyplot.radius, "Radius of the horizon in pixels (default 200)")
        ->type_name("PX")->check(WholeNumberIn("20", "4000"));
    skyplot->add_option("--tracks", result.skyplot.trackHours,
                        "With [Sky] Model=orbits: each satellite's track over the HOURS before "
                        "the plot's instant, a line ending in its disc")
        ->type_name("HOURS")->check(NumberIn("0.05", "240"));
    // Kept as text and converted in Finish only when given; without it, atUnixMs keeps whatever
    // value the options struct starts with.
    skyplot->add_option("--time", skyTime, "UTC instant of a moving sky's plot, ISO 8601 (default: now)")
        ->type_name("ISO8601");
  }

  // The two flags are mutually exclusive, and Finish enforces that rather than CLI11.
  void AddScenarioCommand() {
    scenarioCommand = app.add_subcommand("scenario", "Print a scenario file to start from");
    scenarioCommand->add_flag("--template", printTemplate,
                              "The built-in scenario, every section and key");
    scenarioCommand->add_flag("--keys", printKeys,
                              "Every section and key of a scenario file, as a Markdown table");
  }

  // A subcommand uses none of the run's options but --scenario: refuse the others by name.
  void RefuseRunOptions(const CLI::App& sub) const {
    // This walks the main app's options, so for example "norvgpssim --rate 2 skyplot -o a.png" is
    // refused, naming --rate. --scenario is let through because Finish hands it on to the sky
    // plot.
    for (const CLI::Option* o : app.get_options())
      if (o->count() > 0 && o->get_name() != "--scenario")
        throw std::invalid_argument(o->get_name() + " is a run option, not used by " +
                                    sub.get_name() + ": give it without '" + sub.get_name() +
                                    "'");
  }

  // The sentence kinds; an empty list is refused, not taken as all.
  void FinishCommands() {
    // Not given: result.run.commands keeps its default.
    if (app.count("--commands") == 0) return;
    // Caught here so the message lists the valid kinds; ParseCommands would report " , " as the
    // unknown kind '' and "" as needing at least one kind.
    if (commands.find_first_not_of(" ,") == std::string::npos)
      throw std::invalid_argument("--commands '" + norv::Excerpt(commands) +
                                  "': no sentence kind (expected some of GGA GLL VTG RMC GSA "
                                  "GSV ZDA WPL RTE AAM, or ALL)");
    result.run.commands = ParseCommands(commands);
  }

  // Unknown profile names and bad talkers are refused here; when neither option is given, r keeps
  // its defaults.
  void FinishProfile() {
    RunOptions& r = result.run;
    if (app.count("--profile") > 0) {
      // An empty result means the name is not one ParseProfile recognises.
      r.profile = norv::engine::ParseProfile(profile);
      if (!r.profile)
        throw std::invalid_argument("--profile must be classic or nmea4, not '" +
                                    norv::Excerpt(profile) + "'");
    }
    // An explicitly empty --talker "" counts as not given.
    if (!talker.empty()) {
      if (!norv::engine::IsTalker(talker))
        throw std::invalid_argument("--talker must be two capital letters, not '" +
                                    norv::Excerpt(talker) + "'");
      r.talker = talker;
    }
  }

  // Runs after a successful parse and must finish before the result is returned; any step can
  // throw std::invalid_argument. The subcommand checks come first, so an option misplaced with a
  // subcommand is reported before any conversion error.
  void Finish() {
    RunOptions& r = result.run;
    if (!scenario.empty()) r.scenario = scenario;
    if (!skyScenario.empty()) result.skyplot.scenario = skyScenario;
    else if (!scenario.empty()) result.skyplot.scenario = scenario;  // given before 'skyplot'
    // A subcommand converts to true only when it appeared on the command line.
    if (*skyplot) RefuseRunOptions(*skyplot);
    if (*scenarioCommand) {
      RefuseRunOptions(*scenarioCommand);
      // Equality catches both cases: both flags given, or neither.
      if (printKeys == printTemplate)
        throw std::invalid_argument("scenario takes one of --template and --keys");
      result.command = printKeys ? Command::Keys : Command::Template;
    }
    if (!skyTime.empty()) result.skyplot.atUnixMs = norv::engine::ParseIso8601(skyTime);
    r.status = !noStatus;
    // The range check keeps the text at 1 or more, so the value survives the cast to unsigned
    // unchanged.
    if (count) r.count = static_cast<std::uint64_t>(*count);
    if (!startTime.empty()) r.startUnixMs = norv::engine::ParseIso8601(startTime);
    FinishCommands();
    FinishProfile();
    FinishFaults();
    FinishNetworkClients();
    if (app.count("--pty") > 0) {
      r.pty = true;
      r.ptyLink = ptyLink.value_or("");
    }
    if (*skyplot) result.command = Command::SkyPlot;
    // stdout is the fallback output: it is forced on when nothing else is chosen, and --stdout
    // only matters alongside another output.
    const bool otherOutput =
        r.port || r.pty || r.tcpPort || !r.udp.empty() || !r.tcpConnect.empty();
    if (!otherOutput) r.toStdout = true;
    // Upper-casing lets ".Png" or ".SVG" through. For a run without skyplot, the output is not
    // checked.
    const std::string ext = norv::UpperCase(result.skyplot.output.extension().string());
    if (*skyplot && ext != ".PNG" && ext != ".SVG" && result.skyplot.output != "-")
      throw std::invalid_argument("the sky plot is written as .png or .svg, not '" +
                                  result.skyplot.output.string() + "'");
  }
};

}  // namespace

// Splits on commas, trims and upper-cases each item, then drops a leading "GP" from five-letter
// names, so "gpgga" matches "GGA". "ALL" includes AllNMEA. An empty or unknown item throws with
// the whole list and the item named, and a list that yields no item throws at the end.
norv::TNMEACommands ParseCommands(const std::string& list) {
  static constexpr std::pair<const char*, norv::TNMEACommand> kNames[] = {
      {"GGA", norv::GPGGA}, {"GLL", norv::GPGLL}, {"VTG", norv::GPVTG}, {"RMC", norv::GPRMC},
      {"GSA", norv::GPGSA}, {"GSV", norv::GPGSV}, {"ZDA", norv::GPZDA}, {"WPL", norv::GPWPL},
      {"RTE", norv::GPRTE}, {"AAM", norv::GPAAM}, {"ALL", norv::AllNMEA}};
  norv::TNMEACommands set;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    item = std::string(norv::Trim(item));  // "GGA, RMC" as well as "GGA,RMC"
    std::string name = norv::UpperCase(item);
    // Only five-letter names are stripped, so "GPS" stays as it is and is refused as unknown.
    if (name.size() == 5 && name.rfind("GP", 0) == 0) name.erase(0, 2);
    bool known = false;
    for (const auto& [text, element] : kNames)
      if (name == text) {
        set.Include(element);
        known = true;
      }
    if (!known)
      throw std::invalid_argument("--commands '" + norv::Excerpt(list) +
                                  "': unknown sentence kind '" + norv::Excerpt(item) +
                                  "' (expected GGA GLL VTG RMC GSA GSV ZDA WPL RTE AAM, or ALL)");
  }
  // Reached for an empty list, because getline then yields no item at all.
  if (set.Empty()) throw std::invalid_argument("--commands needs at least one sentence kind");
  return set;
}

// Returns a CommandLine in every case and does not let CLI11 or std::invalid_argument errors
// escape. On any failure the command is Exit, whatever fields Finish had already filled.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  Parser p;
  try {
    p.app.parse(argc, argv);
    p.Finish();
    return p.result;
  } catch (const CLI::Success& e) {  // --help, --version
    p.result.command = Command::Exit;
    p.result.exitCode = p.app.exit(e, out, err);
    return p.result;
  } catch (const CLI::ParseError& e) {
    // UsageMessage builds the text for CLI11's own parse errors; conversion errors from Finish
    // arrive in the next handler already worded.
    err << "norvgpssim: " << UsageMessage(e, p.app) << " (see --help)\n";
  } catch (const std::invalid_argument& e) {
    err << "norvgpssim: " << e.what() << " (see --help)\n";
  }
  // Reached only from the two error handlers; both end as a usage error.
  p.result.command = Command::Exit;
  p.result.exitCode = kExitUsage;
  return p.result;
}

}  // namespace norvgpssim
