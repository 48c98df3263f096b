#pragma once
// What changed, as the document tells its views and the frame. The values are those the
// program has always used; the document's modified flag follows some of them.
namespace vr {

enum class UpdateHint : int
{
    NewOrOpened = 0,
    ItemAdded = 100,
    ItemDeleted = 110,
    UnusedCountriesRemoved = 115,
    UnusedCurrenciesRemoved = 116,
    CountriesUpdated = 117,
    CurrenciesUpdated = 118,
    ContainerAdded = 130,
    ContainerChanged = 131,
    ContainerDeleted = 132,
    ItemsMoved = 133,
    NodeChanged = 201,
    ItemChanged = 202,
    OptionsApplied = 204,
    SelectionMoved = 224,
    ModifiedChanged = 225,
    PictureChosen = 227,
    ImageBarToggled = 228,
    AfterFind = 300,
    Closing = 400,
};

} // namespace vr
