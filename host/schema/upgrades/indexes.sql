-- Indexes added since shops were first made. A shop gets them when it is opened, so each statement must do
-- nothing where its index is already there.

-- The checkout draws the day's next number of a use from the greatest so far.
create index if not exists count_uses_by_number on hykxfmx (cz_id);
