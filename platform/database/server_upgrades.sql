-- The support's functions as this desk writes them, run when a desk connects to a shop whose mark is older,
-- and after the support's tables on a new one. Each statement may run again. Before it, the desk gives each of
-- the shop's tables that lacks them the column that numbers its rows as they were inserted and its index.
--
-- They work in any session, such as a restore's or the server's own analysis of a table, whatever its
-- search_path and standard_conforming_strings: they name the shop's own objects with the shop's schema, which
-- the desk writes in for @schema@, and hold a backslash only in an E'' text.

-- The marks of saves and the shop's identity, for a shop made before them: as the support script makes them.
create table if not exists server_saves (mark varchar primary key, saved timestamptz not null);
create index if not exists server_saves_saved_idx on server_saves (saved);
create table if not exists server_shop (identity uuid not null);
-- The desks before this table deleted, at each start, the marks older than 90 days by the server's clock and
-- kept no count of it: as far as a right clock took them is all that can be said of a shop of theirs.
create table if not exists server_marks_gone (through timestamptz not null);
insert into server_marks_gone (through)
select now() - interval '90 days' where not exists (select 1 from server_marks_gone);
-- Written once, in the transaction that makes the support or brings it up to date.
insert into server_shop (identity) select gen_random_uuid() where not exists (select 1 from server_shop);

-- The answer "not stored" that a desk was told of a save, kept under the save's mark from the transaction that
-- read the mark's absence under its lock: a later asking of the same save, from another copy of its record, is
-- told that it was answered and when, and the save's commit, should it still arrive, is refused. Deleted with
-- the marks, on the same horizon.
create table if not exists server_saves_refused (
    mark varchar primary key, saved timestamptz not null, answered timestamptz not null);
create index if not exists server_saves_refused_saved_idx on server_saves_refused (saved);
-- Which asking was given the answer: the same record asked again, whose telling never ended, is told it
-- again as it was; any other asking of the save learns that it was answered before.
alter table server_saves_refused add column if not exists asked_by varchar not null default '';
-- When an operator was told the answer, to save again: every later asking of the save, from any record of it,
-- is told that it was told, never to save it again. The answers kept before it was have none.
alter table server_saves_refused add column if not exists told timestamptz;
-- The answer kept for a save whose database was gone and which the desk's own database lacked, rather than
-- one that the database it was sent to gave: a later asking of it is told that, never "not stored". The answers
-- kept before it are of the other kind.
alter table server_saves_refused add column if not exists gone boolean not null default false;

create or replace function server_save_unanswered() returns trigger language plpgsql as $$
begin
    if exists (select 1 from @schema@.server_saves_refused r where r.mark = new.mark) then
        raise exception 'this save was answered as not stored, and stores nothing now';
    end if;
    return null;
end
$$;
drop trigger if exists server_saves_unanswered on server_saves;
create constraint trigger server_saves_unanswered after insert on server_saves deferrable initially deferred
for each row execute function server_save_unanswered();

-- Texts compare and sort by server_key: the text without its trailing blanks, ASCII letters in upper case, as
-- GBK; a character that GBK lacks sorts after all of GBK by its code point.
create or replace function server_key_by_character(t text) returns bytea language plpgsql immutable strict
parallel safe as $$
declare
    k bytea := '';
    c text;
begin
    foreach c in array regexp_split_to_array(t, '') loop
        begin
            k := k || convert_to(c, 'GBK');
        exception when others then
            k := k || decode('ff', 'hex') || substring(int4send(ascii(c)) from 2 for 3);
        end;
    end loop;
    return k;
end
$$;

-- Without an exception handler, which would cost a subtransaction on every call, for the characters that GBK
-- surely has: ASCII, the unified ideographs up to U+9FA5, full-width forms and the common CJK punctuation.
create or replace function server_key(t text) returns bytea language plpgsql immutable strict parallel safe
as $$
declare
    u text := translate(rtrim(t, ' '), 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ');
begin
    if u ~ E'^[\\x01-\\x7f\\u4e00-\\u9fa5\\uff01-\\uff5e\\u3001\\u3002\\u3008-\\u3011]*$' then
        return convert_to(u, 'GBK');
    end if;
    return @schema@.server_key_by_character(u);
end
$$;

create or replace function server_like_member(c text) returns text language sql immutable strict
parallel safe as $$
    select case when c ~ E'[]\\\\^[-]' then E'\\' || c else c end
$$;

-- LIKE as the dialect has it: ASCII letters in either case, [sets] and [^sets], and the text's trailing
-- blanks ignored.
create or replace function server_like_pattern(p text) returns text language plpgsql immutable strict
parallel safe as $$
declare
    r text := '^';
    i int := 1;
    n int := length(p);
    c text;
    e int;
    members text;
    m int;
    low text;
    high text;
    negated boolean;
begin
    while i <= n loop
        c := substr(p, i, 1);
        if c = '%' then
            r := r || '.*';
        elsif c = '_' then
            r := r || '.';
        elsif c = '[' then
            e := strpos(substr(p, i + 1), ']');
            if e = 0 then
                return '(?!)';
            end if;
            members := substr(p, i + 1, e - 1);
            i := i + e;
            negated := left(members, 1) = '^';
            if negated then
                members := substr(members, 2);
            end if;
            if members = '' then
                r := r || case when negated then '.' else '(?!)' end;
            else
                r := r || '[' || case when negated then '^' else '' end;
                m := 1;
                while m <= length(members) loop
                    low := substr(members, m, 1);
                    high := low;
                    if m + 2 <= length(members) and substr(members, m + 1, 1) = '-' then
                        high := substr(members, m + 2, 1);
                        m := m + 2;
                    end if;
                    if low <= high collate "C" then
                        r := r || @schema@.server_like_member(low) || '-' || @schema@.server_like_member(high);
                    end if;
                    m := m + 1;
                end loop;
                r := r || ']';
            end if;
        elsif c ~ E'[.^$|()\\[\\]{}*+?\\\\]' then
            r := r || E'\\' || c;
        else
            r := r || c;
        end if;
        i := i + 1;
    end loop;
    return r || ' *$';
end
$$;

create or replace function server_like(t text, p text) returns boolean language sql immutable strict
parallel safe as $$
    select translate(t, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') ~
        @schema@.server_like_pattern(translate(p, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'))
$$;

-- A letter matches itself in either case.
create or replace function server_replace(t text, f text, w text) returns varchar language plpgsql immutable strict
parallel safe as $$
declare
    h text := lower(t collate "C");
    needle text := lower(f collate "C");
    r text := '';
    from_at int := 1;
    at int;
begin
    if f = '' then
        return t;
    end if;
    loop
        at := strpos(substr(h, from_at), needle);
        exit when at = 0;
        r := r || substr(t, from_at, at - 1) || w;
        from_at := from_at + at - 1 + length(f);
    end loop;
    return r || substr(t, from_at);
end
$$;

-- A decimal holds 36 digits, 18 of them places at most.
create or replace function server_decimal(x numeric) returns numeric language plpgsql immutable strict
parallel safe as $$
begin
    x := trim_scale(x);
    if abs(x) >= 1e36 or scale(x) > 18 or abs(x) * 10 ^ scale(x) >= 1e36 then
        raise exception 'decimal overflow' using errcode = '22003';
    end if;
    return x;
end
$$;

create or replace function server_text(moment timestamp) returns varchar language sql immutable strict
parallel safe as $$
    select to_char(moment, 'YYYY-MM-DD HH24:MI:SS') ||
        case when extract(microseconds from moment)::int % 1000000 = 0 then ''
             else to_char(moment, '.MS') end
$$;

create or replace function pinyin_initials(t text) returns varchar language sql stable strict parallel safe
as $$
    select coalesce(string_agg(coalesce(p.initial, translate(c, 'abcdefghijklmnopqrstuvwxyz',
                                                              'ABCDEFGHIJKLMNOPQRSTUVWXYZ')), '' order by n), '')
    from regexp_split_to_table(t, '') with ordinality as s (c, n)
    left join @schema@.server_pinyin p on p.letter = s.c
$$;

-- An identity counts in a table that rolls back with the insert that took a number, and never goes back: a
-- number given by hand moves it on. Within a statement the count is kept in a setting of the transaction and
-- stored once at its end, since a row updated for every row inserted would grow a chain of versions.
create or replace function server_identity() returns trigger language plpgsql as $$
declare
    setting text := 'shop_identity.' || tg_table_name;
    given bigint := (to_jsonb(new) ->> tg_argv[0])::bigint;
    counted bigint := nullif(current_setting(setting, true), '')::bigint;
begin
    if counted is null then
        select i.last into counted from @schema@.server_identities i where i.name = tg_table_name;
    end if;
    if given is null then
        counted := counted + 1;
        new := jsonb_populate_record(new, jsonb_build_object(tg_argv[0], counted));
    else
        counted := greatest(counted, given);
    end if;
    perform set_config(setting, counted::text, true);
    return new;
end
$$;

create or replace function server_identity_stored() returns trigger language plpgsql as $$
declare
    counted bigint := nullif(current_setting('shop_identity.' || tg_table_name, true), '')::bigint;
begin
    if counted is not null then
        update @schema@.server_identities i set last = greatest(i.last, counted) where i.name = tg_table_name;
    end if;
    return null;
end
$$;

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
