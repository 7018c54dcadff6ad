-- Column layouts that each operator keeps for a grid: one row per column of the layout.
create table dwset (
    id int identity primary key,
    xh char(10),
    czy char(10),
    dwname char(50),
    colname char(50),
    coltext char(50),
    colwidth char(10),
    colvisible char(1)
);
