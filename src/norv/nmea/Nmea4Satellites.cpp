// The satellite sentences of the 4.11 profile:
//   GSA  $xxGSA,A,fix,n1,...,n12,pdop,hdop,vdop,system*hh   once per system in use, under its
//        own talker (readers that take a third GNGSA for a repeat still credit it), listing
//        that system's used satellites, its first 12 in code order (fix 1, none listed,
//        without a fix)
//   GSV  $xxGSV,total,number,inView,n,elev,azim,snr[,n,elev,azim,snr]x0..3,signal*hh
//        per system under its own talker (GP, GL, GB), four satellites per sentence, at most
//        nine sentences (the count field's 1 to 9). A system with more than 36 satellites in
//        view lists the 36 highest (the used ones first), in code order: the ones its GSA
//        lists, then the highest of the rest (by elevation, then lower code), so that every
//        satellite used is also seen. inView counts the listed ones, so that the group agrees
//        with itself (readers check the count against the satellites they read); the epoch's
//        diagnostics count the rest.
// Satellite numbers are those each system gives (Nmea4Systems.h), each once per system. DOPs
// are 0.01 to 99.99: empty when 0 (never set), 99.99 for more. With no satellite in view the
// receiver still reports GPS: a GSA of fix 1 and a GSV of none.
#include <algorithm>
#include <array>

#include "norv/nmea/Nmea4Builder.h"
#include "norv/nmea/Nmea4Fields.h"
#include "norv/nmea/SentenceWriter.h"
#include "norv/satellites/Satellite.h"

namespace norv {

namespace {

constexpr std::size_t kSatellitesPerGSV = 4;
constexpr std::size_t kMaxGSVSentences = 9;
constexpr std::size_t kMaxGSVSatellites = kMaxGSVSentences * kSatellitesPerGSV;
// ",total,number,inView", four satellites of four numbers and the signal ID, each a number of
// at most 20 characters with its separator.
constexpr std::size_t kGSVFieldsRoom = (3 + 4 * kSatellitesPerGSV + 1) * 21;

// The systems to report: those with a satellite in view, or GPS alone when there is none.
template <class F>
void ForEachSystem(const TNmea4Builder& Epoch, F&& Report) {
  bool any = false;
  for (const TNmea4System& system : kNmea4Systems)
    if (!Epoch.InView(system.Type).empty()) {
      Report(system);
      any = true;
    }
  if (!any) Report(kNmea4Systems[GpsSatellite]);
}

void AppendGSAOf(TNmea4Builder& Epoch, const TNmea4System& System) {
  const auto used = Epoch.Used(System.Type);
  std::array<TFieldText, TNmea4Builder::kUsedSlots> numbers;
  for (std::size_t i = 0; i < used.size(); ++i) numbers[i] = IntegerText(used[i].Number);
  const TReceiverState& s = Epoch.State();
  const bool f = Epoch.HasFix();
  const TFieldText pdop = Nmea4DopText(s.PDOP), hdop = Nmea4DopText(s.HDOP),
                   vdop = Nmea4DopText(s.VDOP), system = IntegerText(System.SystemId);
  std::array<std::string_view, 2 + TNmea4Builder::kUsedSlots + 4> fields;
  fields[0] = "A";
  fields[1] = f ? "3" : "1";
  for (std::size_t i = 0; i < TNmea4Builder::kUsedSlots; ++i) fields[2 + i] = numbers[i];
  fields[14] = When(f, pdop);
  fields[15] = When(f, hdop);
  fields[16] = When(f, vdop);
  fields[17] = system;
  Epoch.Append(System.Talker, "GSA", fields);
}

// The satellites GSV lists, in code order: all of them, or kMaxGSVSatellites of them.
struct TListed {
  std::array<TNumberedSatellite, kMaxGSVSatellites> Satellites;
  std::size_t Count = 0;
  std::span<const TNumberedSatellite> View() const { return {Satellites.data(), Count}; }
};

// Of more than kMaxGSVSatellites: the used ones (the first in view), then the highest of the
// rest, the whole in code order.
TListed Listed(const TNmea4Builder& Epoch, TSatelliteType Type) {
  const auto inView = Epoch.InView(Type);
  TListed listed;
  listed.Count = std::min(inView.size(), kMaxGSVSatellites);
  const auto first = listed.Satellites.begin(), last = first + listed.Count;
  if (inView.size() <= listed.Count) {
    std::copy_n(inView.begin(), listed.Count, first);
    return listed;
  }
  const std::size_t used = Epoch.Used(Type).size();
  const auto code = [](const TNumberedSatellite& a) { return a.Satellite->PseudoRandomCode(); };
  const auto higher = [&](const TNumberedSatellite& a, const TNumberedSatellite& b) {
    const auto ea = a.Satellite->Elevation(), eb = b.Satellite->Elevation();
    return ea != eb ? ea > eb : code(a) < code(b);
  };
  std::copy_n(inView.begin(), used, first);
  std::partial_sort_copy(inView.begin() + used, inView.end(), first + used, last, higher);
  std::sort(first, last, [&](const auto& a, const auto& b) { return code(a) < code(b); });
  return listed;
}

void AppendGSVOf(TNmea4Builder& Epoch, const TNmea4System& System) {
  const TListed listed = Listed(Epoch, System.Type);
  const auto inView = listed.View();
  const std::size_t count = inView.size();
  Epoch.NoteNotInGSV(Epoch.InView(System.Type).size() - count);
  const std::size_t total = count == 0 ? 1 : (count + kSatellitesPerGSV - 1) / kSatellitesPerGSV;
  for (std::size_t k = 0; k < total; ++k) {
    const std::size_t start = Epoch.Out().size();
    TSentenceWriter sentence(Epoch.Out(), System.Talker, "GSV", kGSVFieldsRoom);
    sentence.NumberFields([&](TSentenceWriter::TNumberFields& fields) {
      fields.Field(static_cast<std::int64_t>(total));
      fields.Field(static_cast<std::int64_t>(k + 1));
      fields.Field(static_cast<std::int64_t>(count));
      const std::size_t first = k * kSatellitesPerGSV;
      for (std::size_t i = first; i < count && i < first + kSatellitesPerGSV; ++i) {
        const TSatellite& s = *inView[i].Satellite;
        fields.Field(inView[i].Number);
        fields.Field(s.Elevation());
        fields.Field(s.Azimuth());
        fields.Field(s.SignalToNoiseRatio());
      }
      fields.Field(System.SignalId);
    });
    sentence.Close();
    Epoch.Check(start);
  }
}

}  // namespace

void AppendNmea4GSA(TNmea4Builder& Epoch) {
  ForEachSystem(Epoch, [&](const TNmea4System& system) { AppendGSAOf(Epoch, system); });
}

void AppendNmea4GSV(TNmea4Builder& Epoch) {
  ForEachSystem(Epoch, [&](const TNmea4System& system) { AppendGSVOf(Epoch, system); });
}

}  // namespace norv
