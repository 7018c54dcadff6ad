-- The master lists of the member cards. Other tables refer to their rows by name, not by code.

-- Card types.
create table hykflb (
    hykflb_bm varchar(4) not null primary key,
    hykflb_mc varchar(30),               -- name
    hykflb_nbfl varchar(1),              -- internal class
    hykflb_sm varchar(200),              -- description
    hyk_zk decimal(18,2) default 1,      -- the fraction that the member pays
    hyk_jfbl decimal(18,2) default 1,    -- money spent per point
    tybz int default 0,                  -- 1: no longer offered
    hykflb_yxq decimal(18,0) default 0,  -- validity in days
    hyk_tcbl decimal(18,2) default 1     -- the salesman's commission, as a fraction
);

-- Services that are sold by the count.
create table kwt_mrqp_xiangmu_info (
    xmbh varchar(10),     -- code
    xmmc varchar(200),    -- name
    jsf decimal(18,2),    -- price of one use
    pg_je decimal(18,2),  -- dispatch amount
    pg_gs decimal(18,2),  -- dispatch hours
    wxgz varchar(50),     -- repair trade
    bz varchar(200),
    typz int default 0    -- 1: stopped
);

-- Packages: the services that come with each card type.
create table kwt_mrqp_mrdy_info (
    hylx varchar(30),    -- the card type's name
    fwxm varchar(200),   -- the service's name
    kycs decimal(18,0),  -- uses
    dj decimal(18,2),    -- price of one use
    days decimal(18,0),  -- reminder cycle
    bz varchar(200),
    tybz int default 0   -- 1: stopped
);

-- What members earn points for.
create table HYKJFXMB (
    HYKJFXMB_BM varchar(10),
    HYKJFXMB_JFXM varchar(60),
    HYKJFXMB_JF decimal(18,0)
);

-- Gifts, and the points that they cost.
create table HYKJPXMB (
    HYKJPXMB_BM varchar(10),
    HYKJPXMB_JFXM varchar(60),
    HYKJPXMB_DHJF decimal(18,0)
);
