// Runs a scenario file and prints its epochs; given a speed (knots), sets it halfway through.
//   run_scenario FILE [SPEED]
#include <iostream>

#include <norv/engine/Errors.h>
#include <norv/engine/Scenario.h>
#include <norv/engine/Session.h>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: run_scenario FILE [SPEED]\n";
    return 64;
  }
  const int epochs = 70;
  try {
    norv::engine::TSessionOptions options;
    options.Diagnostics = [](const std::string& warning) { std::cerr << warning << '\n'; };
    norv::engine::TSession session(norv::engine::TScenario::Load(argv[1], options.Diagnostics),
                                   options);
    for (int i = 0; i < epochs; ++i) {
      if (argc == 3 && i == epochs / 2) session.Set("Speed", argv[2]);
      std::cout << session.Epoch().Text;
    }
    std::cout << session.TakeBacklog();  // what a stall still holds, as the program writes it
  } catch (const norv::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 65;
  }
}
