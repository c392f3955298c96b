// ORV's own files: MainSettings, the parameter records of groups and echoes,
// the Portal magics.
#include "config/area_params.h"
#include "config/configuration.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "tools/orvdump/field_helpers.h"
#include "tools/orvdump/field_names.h"
#include "tools/orvdump/record_dumpers.h"

namespace orv::dump {
namespace {

void DumpAreaParams(const uint8_t* record, FieldSink& sink) {
  using R = AreaParams;
  const R r = R::decode(record);
  CountedText(sink, "groupName", r.groupName, record, R::kGroupNameOffset);
  CountedText(sink, "echoTag", r.echoTag, record, R::kEchoTagOffset);

  CountedText(sink, "sbbsSecurity", r.sbbsSecurity, record, R::kSbbsSecurityOffset);
  CountedText(sink, "sbbsMinAge", r.sbbsMinAge, record, R::kSbbsMinAgeOffset);
  CountedText(sink, "sbbsMinBps", r.sbbsMinBps, record, R::kSbbsMinBpsOffset);
  CountedText(sink, "sbbsFlagsA", r.sbbsFlagsA, record, R::kSbbsFlagsAOffset);
  CountedText(sink, "sbbsFlagsB", r.sbbsFlagsB, record, R::kSbbsFlagsBOffset);
  CountedText(sink, "sbbsFlagsC", r.sbbsFlagsC, record, R::kSbbsFlagsCOffset);
  CountedText(sink, "sbbsFlagsD", r.sbbsFlagsD, record, R::kSbbsFlagsDOffset);
  sink.Flags("sbbsOptions", r.sbbsOptions, kSbbsOptionNames);

  CountedText(sink, "pbAccessLevel", r.pbAccessLevel, record, R::kPbAccessLevelOffset);
  CountedText(sink, "pbAccessFlags", r.pbAccessFlags, record, R::kPbAccessFlagsOffset);
  sink.Flags("pbOptions", r.pbOptions, kPbOptionNames);
  CountedText(sink, "pbMaxFiles", r.pbMaxFiles, record, R::kPbMaxFilesOffset);
  CountedText(sink, "pbMaxKb", r.pbMaxKb, record, R::kPbMaxKbOffset);

  sink.Choice("popNodeStatus", r.popNodeStatus, NodeStatusName(r.popNodeStatus));
  sink.Choice("popFreeArea", r.popFreeArea, FreeAreaName(r.popFreeArea));
  CountedText(sink, "popLevel", r.popLevel, record, R::kPopLevelOffset);
  SecretText(sink, "popPassword", r.popPassword, record, R::kPopPasswordOffset);
  CountedText(sink, "popKeys", r.popKeys, record, R::kPopKeysOffset);
  CountedText(sink, "popTaskNumber", r.popTaskNumber, record, R::kPopTaskNumberOffset);

  sink.Flags("zepSwitches", r.zepSwitches, kZepSwitchNames);
  sink.Choice("zepSorting", r.zepSorting, SortingName(r.zepSorting));
  sink.Choice("zepHeader", r.zepHeader, ZepHeaderName(r.zepHeader));
  sink.Flags("zepAnnounce", r.zepAnnounce, kAnnounceSlotNames);
  sink.Entries("zepSlist", r.zepSlist);
}

}  // namespace

void DumpMainSettings(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = MainSettings;
  const R r = R::decode(record);
  sink.Choice("deleteAutoFile", r.deleteAutoFile, YesNoName(r.deleteAutoFile));
  sink.Flags("updateTargets", r.updateTargets, kTargetNames);
  sink.Choice("filesBbsMode", r.filesBbsMode, FilesBbsModeName(r.filesBbsMode));
  CountedText(sink, "altDirectory", r.altDirectory, record, R::kAltDirectoryOffset);
  CountedText(sink, "portalPath", r.portalPath, record, R::kPortalPathOffset);
}

void DumpGroupParams(const uint8_t* record, std::size_t, FieldSink& sink) {
  DumpAreaParams(record, sink);
}

void DumpOrvEchoEntry(const uint8_t* record, std::size_t, FieldSink& sink) {
  static_assert(kOrvEchoEntrySize == AreaParams::kSize + 4);
  DumpAreaParams(record, sink);
  // The four override flags follow the parameters, one byte each.
  const uint8_t* flags = record + AreaParams::kSize;
  sink.Number("overrideSbbs", flags[0]);
  sink.Number("overridePb", flags[1]);
  sink.Number("overridePop", flags[2]);
  sink.Number("overrideZep", flags[3]);
}

void DumpPortalMagic(const uint8_t* record, std::size_t, FieldSink& sink) {
  using R = PortalMagic;
  const R r = R::decode(record);
  CountedText(sink, "magicName", r.magicName, record, R::kMagicNameOffset);
  CountedText(sink, "magicPath", r.magicPath, record, R::kMagicPathOffset);
  sink.Choice("nodeStatus", r.nodeStatus, NodeStatusName(r.nodeStatus));
  sink.Choice("freeArea", r.freeArea, FreeAreaName(r.freeArea));
  CountedText(sink, "level", r.level, record, R::kLevelOffset);
  SecretText(sink, "password", r.password, record, R::kPasswordOffset);
  CountedText(sink, "keys", r.keys, record, R::kKeysOffset);
  CountedText(sink, "taskNumber", r.taskNumber, record, R::kTaskNumberOffset);
}

}  // namespace orv::dump
