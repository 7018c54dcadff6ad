-- The tables that translated statements need on the server, made with the shop's database. The functions
-- come after them, from the upgrades, which define each as this desk writes it.

-- The initial of each Chinese letter, for pinyin_initials.
create table server_pinyin (letter varchar primary key, initial varchar not null);

-- Views and procedures in the dialect, with the statements that created them.
create table server_definitions (name varchar not null, kind varchar not null, statement varchar not null);
create unique index on server_definitions (lower(name));

-- The last number that each table's identity gave.
create table server_identities (name varchar primary key, last bigint not null);

-- The mark of each save, which its own transaction writes, so that a desk that lost the answer to a commit
-- learns whether it was stored: its row means stored. Kept for a bounded time from the server's time of the
-- save.
create table server_saves (mark varchar primary key, saved timestamptz not null);
create index server_saves_saved_idx on server_saves (saved);

-- How far the deletion of old marks has gone: the newest time of a mark ever deleted, in one row. A save after
-- it whose mark is missing was never stored; of a save before it, a missing mark tells nothing.
create table server_marks_gone (through timestamptz not null);
insert into server_marks_gone (through) values ('-infinity');

-- What the shop is, however a desk names its server: one row, written when the support is made and kept
-- through a backup and its restore.
create table server_shop (identity uuid not null);
