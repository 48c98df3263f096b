#pragma once
// The type codes of custom fields, apart from the field definitions so a field's value can
// know its type without them.

namespace vr {

// Field type codes as the document stores them; every other code means no type.
enum FieldTypeCode : int
{
    kFieldNone = 0,
    kFieldNumber = 1,
    kFieldString = 2,
    kFieldCheckbox = 3,
    kFieldCombobox = 4,
    kFieldDate = 5,
    kFieldCountry = 6,
    kFieldCurrency = 7,
    kFieldYear = 8,
    kFieldQuality = 9,
    kFieldGps = 10,
    kFieldFloats = 11,
    kFieldComments = 12,
};
constexpr int kFieldTypeCount = 12;

} // namespace vr
