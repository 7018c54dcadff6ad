#pragma once

#include "host_interface/values/decimal.h"
#include "host_interface/values/text.h"

namespace rt {

/// A number as the operator types it. Grid cells and dialogs read it alike, so that one text never means an
/// amount in one window and nothing in another.
struct TypedNumber {
    enum class Reading {
        /// Only blanks, or nothing: no number and nothing to refuse.
        blank,
        number,
        /// Not a number at all, such as "1,5" or letters.
        not_a_number,
        /// A number out of the operator's reach: written with an exponent, or with too many digits.
        out_of_reach,
        /// A number with more digits after the point than the amount takes.
        too_many_places,
    };

    Reading reading = Reading::blank;
    /// Null unless the text is read as a number.
    Decimal number{null};
    /// Why the text cannot be taken, in the operator's words; empty when it can.
    Text refusal;
};

/// The most characters of a typed number, its point and sign included, its thousands separators not.
inline constexpr int longest_typed_number = 18;

/// Reads [sign] digits [. digits] with blanks around it. Full-width digits and "。", which an input method
/// that is left on types, count as their ASCII forms, and commas in the places of thousands separators are
/// taken out; a comma anywhere else makes it no number, since "1,5" may well have meant 1.5. An exponent is
/// refused, as is a number of more than `longest_typed_number` characters. Nothing is cut or rounded.
TypedNumber read_typed_number(const Text& typed);

/// The same, refusing more than `places` digits after the point.
TypedNumber read_typed_amount(const Text& typed, int places);

}  // namespace rt
