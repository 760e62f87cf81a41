#pragma once
// A component's declared field as scenario words: how many words its value takes, its value as
// text, a comparison within a tolerance for numbers, and setting it from words. Lists, records,
// curves and bindings are not plain values and are refused.

#include <string>
#include <vector>

#include "platform/engine/Schema.h"

namespace hs {

class Runtime;

// Words a value of the kind takes (a rotation is three Euler angles in degrees); 0 when the kind
// is not a plain value.
int fieldValueWords(const FieldType& type);
std::string fieldKindName(const FieldType& type);
std::string fieldValueText(const FieldType& type, void* address);
// `words` holds exactly fieldValueWords(type) words. Sets `error` when a word is of the wrong kind.
bool fieldValueEquals(Runtime& runtime, const FieldType& type, void* address, const std::vector<std::string>& words,
                      float tolerance, std::string& error);
bool setFieldValue(Runtime& runtime, const FieldType& type, void* address, const std::vector<std::string>& words,
                   std::string& error);
// The names of the fields a schema declares, for the message when one is not there.
std::string fieldNames(const SchemaBase& schema);

}  // namespace hs
