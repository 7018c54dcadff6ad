-- What a shop that an earlier desk made on the server lacks of the support, run when a desk connects to one
-- whose mark is older, and after the support on a new one. Each statement may run again. Before it, the desk
-- gives each table of the shop that lacks it the column that numbers its rows as they were inserted.

-- The moment at which a desk's clock has been stopped, or the server's own time to the millisecond, as the
-- file's clock and the desks' keep it.
create or replace function server_now() returns timestamp language sql volatile as $$
    select coalesce(nullif(current_setting('shop.server_now', true), '')::timestamp,
                    date_trunc('milliseconds', clock_timestamp()::timestamp))
$$;

-- A decimal written to a column of so many places: the trailing zeros beyond them dropped, and padded to them,
-- never rounded, as the file gives it back.
create or replace function server_places(x numeric, places int) returns numeric language sql immutable
parallel safe as $$
    select case when scale(trim_scale(x)) >= places then trim_scale(x) else round(x, places) end
$$;
