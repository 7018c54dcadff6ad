-- The tables that translated statements need on the server, made with the shop's database. The functions
-- come after them, from the upgrades, which define each as this desk writes it.

-- The initial of each Chinese letter, for pinyin_initials.
create table server_pinyin (letter varchar primary key, initial varchar not null);

-- Views and procedures in the dialect, with the statements that created them.
create table server_definitions (name varchar not null, kind varchar not null, statement varchar not null);
create unique index on server_definitions (lower(name));

-- The last number that each table's identity gave.
create table server_identities (name varchar primary key, last bigint not null);
